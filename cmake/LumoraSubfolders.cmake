# Adds every subfolder of the current source folder that has a CMakeLists.txt,
# so a new subsystem folder needs no edit elsewhere.
function(lumora_add_subfolders)
    file(GLOB _dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(dir ${_dirs})
        if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
        endif()
    endforeach()
endfunction()

# The first line of a folder whose library needs Qt: without a Qt for the
# target the folder is left out (a macro, so return() leaves the folder's file).
macro(lumora_needs_qt)
    if(NOT LUMORA_WITH_QT)
        return()
    endif()
endmacro()
