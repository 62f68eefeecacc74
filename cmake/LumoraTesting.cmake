# lumora_add_test(NAME name LABEL label SOURCES ... LIBS ... [QT])
# A GoogleTest executable (or a Qt Test one with QT) registered with CTest.
# In a ThreadSanitizer build the tests leave the uninstrumented system libraries
# (Qt, GLib, D-Bus) out of its reports; see tsan.supp.
# Each property takes one value, as gtest_discover_tests flattens lists.
set(LUMORA_TEST_PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
if(thread IN_LIST LUMORA_SANITIZE)
    list(APPEND LUMORA_TEST_PROPERTIES ENVIRONMENT_MODIFICATION
         TSAN_OPTIONS=set:suppressions=${CMAKE_CURRENT_LIST_DIR}/tsan.supp)
endif()

function(lumora_add_test)
    cmake_parse_arguments(T "QT" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    if(T_QT)
        target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test Qt6::Widgets)
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    else()
        target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main)
        gtest_discover_tests(${T_NAME} PROPERTIES LABELS ${T_LABEL}
                             ${LUMORA_TEST_PROPERTIES} DISCOVERY_TIMEOUT 30
                             NO_PRETTY_VALUES)
        return()
    endif()
    set_tests_properties(${T_NAME} PROPERTIES LABELS ${T_LABEL}
                         ${LUMORA_TEST_PROPERTIES} TIMEOUT 120)
endfunction()
