# cmake -DEXECUTABLE=path -P links_no_qt.cmake
# Fails when the executable's dynamic section names a Qt library among the
# libraries it needs.
execute_process(COMMAND readelf --dynamic ${EXECUTABLE}
                OUTPUT_VARIABLE dynamic RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT dynamic MATCHES "\\(NEEDED\\)")
    message(FATAL_ERROR "readelf could not list the libraries ${EXECUTABLE} needs")
endif()
if(dynamic MATCHES "\\(NEEDED\\)[^\n]*\\[(libQt[^]]*)\\]")
    message(FATAL_ERROR "${EXECUTABLE} needs ${CMAKE_MATCH_1}")
endif()
