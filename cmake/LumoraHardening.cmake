# Optimised builds carry the distribution's hardening, since the programs read
# firmware images, profiles, traces and HID reports from outside: a stack
# protector, fortified C library calls, and relocations that are read-only and
# bound at start-up. Debug and sanitizer builds go without: _FORTIFY_SOURCE
# needs optimisation and warns without it.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$" AND NOT LUMORA_SANITIZE
   AND NOT LUMORA_FUZZ)
    set(_hardening_default ON)
else()
    set(_hardening_default OFF)
endif()
option(LUMORA_HARDENING "Build with the distribution's hardening flags" ${_hardening_default})

if(LUMORA_HARDENING)
    find_program(LUMORA_DPKG_BUILDFLAGS dpkg-buildflags)
    if(LUMORA_DPKG_BUILDFLAGS)
        set(_hardening_flags)
        foreach(_kind CPPFLAGS CXXFLAGS LDFLAGS)
            execute_process(
                COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                        ${LUMORA_DPKG_BUILDFLAGS} --get ${_kind}
                OUTPUT_VARIABLE _flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
            separate_arguments(_flags UNIX_COMMAND "${_flags}")
            # The build type chooses the optimisation and the debugging
            # information; file names stay as the build writes them.
            list(FILTER _flags EXCLUDE REGEX "^-O|^-g|^-ffile-prefix-map=")
            set(_hardening_${_kind} ${_flags})
        endforeach()
    else()
        set(_hardening_CPPFLAGS -D_FORTIFY_SOURCE=2)
        set(_hardening_CXXFLAGS -fstack-protector-strong)
        set(_hardening_LDFLAGS -Wl,-z,relro,-z,now)
    endif()
    add_compile_options(${_hardening_CPPFLAGS} ${_hardening_CXXFLAGS})
    add_link_options(${_hardening_LDFLAGS})
    message(STATUS "Hardening: ${_hardening_CPPFLAGS} ${_hardening_CXXFLAGS} ${_hardening_LDFLAGS}")
endif()
