# nlohmann-json and CLI11 are header-only. A native build finds them through
# their CMake packages. A cross build takes them from the build machine's
# distribution too, but only their own header folders: the whole host include
# folder would put its C library headers in front of the target's.
set(LUMORA_HOST_INCLUDE_DIR /usr/include CACHE PATH
    "Where a cross build finds the host's nlohmann/ and CLI/ header folders")

if(NOT CMAKE_CROSSCOMPILING)
    find_package(nlohmann_json REQUIRED)
    find_package(CLI11 CONFIG REQUIRED)
    return()
endif()

set(_staged ${CMAKE_BINARY_DIR}/host_headers)
function(lumora_host_header_library target folder)
    if(NOT EXISTS ${LUMORA_HOST_INCLUDE_DIR}/${folder})
        message(FATAL_ERROR "${LUMORA_HOST_INCLUDE_DIR}/${folder} is missing (${target})")
    endif()
    file(MAKE_DIRECTORY ${_staged})
    file(CREATE_LINK ${LUMORA_HOST_INCLUDE_DIR}/${folder} ${_staged}/${folder} SYMBOLIC)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_staged})
endfunction()
lumora_host_header_library(nlohmann_json::nlohmann_json nlohmann)
lumora_host_header_library(CLI11::CLI11 CLI)
