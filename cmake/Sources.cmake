# Every folder of src/ is a subsystem; its sources are gathered by glob so that adding a file
# needs no build edit. A library whose folders hold no source yet gets one empty file, so
# that it is a static library like the others.
function(morvane_glob_library name)
    set(sources)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
        list(APPEND sources ${found})
    endforeach()
    # Sources built into a library of their own (see MORVANE_SHARED_SOURCES) are left out here.
    if(sources AND MORVANE_SHARED_SOURCES)
        list(REMOVE_ITEM sources ${MORVANE_SHARED_SOURCES})
    endif()
    if(NOT sources)
        set(placeholder ${CMAKE_BINARY_DIR}/generated/${name}_empty.cpp)
        file(WRITE ${placeholder} "// ${name} has no sources yet.\n")
        set(sources ${placeholder})
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()
