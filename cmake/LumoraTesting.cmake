# lumora_add_test(NAME name LABEL label SOURCES ... LIBS ... [QT]
#                 [WINDOWS_LEAVE_OUT source ...] [WINDOWS_SKIP pattern ...])
# A GoogleTest executable (or a Qt Test one with QT) registered with CTest.
# WINDOWS_LEAVE_OUT names SOURCES a Windows build leaves out (they call what
# only Linux has); WINDOWS_SKIP names GoogleTest cases, as gtest_filter patterns,
# that a Windows build compiles but does not run. Each caller says why.
# In a ThreadSanitizer build the tests leave the uninstrumented system libraries
# (Qt, GLib, D-Bus) out of its reports; see tsan.supp.
# Each property takes one value, as gtest_discover_tests flattens lists.
set(LUMORA_TEST_PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
if(thread IN_LIST LUMORA_SANITIZE)
    list(APPEND LUMORA_TEST_PROPERTIES ENVIRONMENT_MODIFICATION
         TSAN_OPTIONS=set:suppressions=${CMAKE_CURRENT_LIST_DIR}/tsan.supp)
endif()

# A cross build compiles GoogleTest for the target from the distribution's
# sources, and lists a suite's cases when ctest runs (under the emulator), so
# that building never needs one.
if(CMAKE_CROSSCOMPILING)
    set(LUMORA_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
        "GoogleTest's sources, compiled for the target of a cross build")
    # Its own build names the library GTest::gtest_main, as the package does.
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${LUMORA_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    include(GoogleTest)
    set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
else()
    find_package(GTest REQUIRED)
endif()

function(lumora_add_test)
    cmake_parse_arguments(T "QT" "NAME;LABEL" "SOURCES;LIBS;WINDOWS_LEAVE_OUT;WINDOWS_SKIP" ${ARGN})
    if(LUMORA_SYSTEM STREQUAL windows AND T_WINDOWS_LEAVE_OUT)
        list(REMOVE_ITEM T_SOURCES ${T_WINDOWS_LEAVE_OUT})
    endif()
    if(NOT LUMORA_SYSTEM STREQUAL windows)
        set(T_WINDOWS_SKIP "")
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    if(T_QT)
        target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test Qt6::Widgets)
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    else()
        target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main)
        set(_filter "")
        if(T_WINDOWS_SKIP)
            list(JOIN T_WINDOWS_SKIP ":" _filter)
            set(_filter TEST_FILTER "-${_filter}")
        endif()
        gtest_discover_tests(${T_NAME} PROPERTIES LABELS ${T_LABEL}
                             ${LUMORA_TEST_PROPERTIES} DISCOVERY_TIMEOUT 30
                             NO_PRETTY_VALUES ${_filter})
        return()
    endif()
    set_tests_properties(${T_NAME} PROPERTIES LABELS ${T_LABEL}
                         ${LUMORA_TEST_PROPERTIES} TIMEOUT 120)
endfunction()
