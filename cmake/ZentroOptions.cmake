# One shared INTERFACE target carries the warning flags and, when asked, the sanitizers.
add_library(zentro_options INTERFACE)
target_compile_options(zentro_options INTERFACE -Wall -Wextra)
if(ZENTRO_SANITIZE)
    target_compile_options(zentro_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(zentro_options INTERFACE -fsanitize=address,undefined)
endif()
if(ZENTRO_FUZZ)
    target_compile_options(zentro_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    target_link_options(zentro_options INTERFACE -fsanitize=address,undefined)
endif()
