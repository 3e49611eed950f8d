# Warnings every target of the project is kept clean of, on g++, clang and mingw-w64 alike. The
# test command turns them into errors (VL_WERROR), so a new warning fails the build there.
option(VL_WERROR "Treat compiler warnings as errors" OFF)

set(VL_WARNING_FLAGS
    -Wall -Wextra -Wpedantic
    -Wshadow -Wimplicit-fallthrough -Wformat=2 -Wundef
    -Woverloaded-virtual -Wcast-qual -Wextra-semi -Wunused)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND VL_WARNING_FLAGS -Wduplicated-cond -Wduplicated-branches -Wlogical-op)
endif()

function(vl_warnings target)
    target_compile_options(${target} PRIVATE ${VL_WARNING_FLAGS})
    if(VL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
