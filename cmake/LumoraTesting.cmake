# lumora_add_test(NAME name LABEL label SOURCES ... LIBS ... [QT])
# A GoogleTest executable (or a Qt Test one with QT) registered with CTest.
function(lumora_add_test)
    cmake_parse_arguments(T "QT" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    if(T_QT)
        target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test Qt6::Widgets)
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    else()
        target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main)
        gtest_discover_tests(${T_NAME} PROPERTIES LABELS ${T_LABEL}
                             ENVIRONMENT QT_QPA_PLATFORM=offscreen DISCOVERY_TIMEOUT 30
                             NO_PRETTY_VALUES)
        return()
    endif()
    set_tests_properties(${T_NAME} PROPERTIES LABELS ${T_LABEL}
                         ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 120)
endfunction()
