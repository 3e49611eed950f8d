# Warnings every target of the project is kept clean of, on g++ and clang alike.
function(vl_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
