# One program per folder: the walk that tests/ and tools/ share over their subfolders.

# cardcore_program_folders(<command>): for every folder below the calling folder, adds the
# folder's own CMakeLists.txt when it brings one; otherwise, when the folder holds .cpp
# sources, calls <command>(<folder name> <sources>...) to build its program.
function(cardcore_program_folders command)
    file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(dir ${dirs})
        if(NOT IS_DIRECTORY ${dir})
            continue()
        endif()
        if(EXISTS ${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
            continue()
        endif()
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
        if(sources)
            get_filename_component(name ${dir} NAME)
            cmake_language(CALL ${command} ${name} ${sources})
        endif()
    endforeach()
endfunction()
