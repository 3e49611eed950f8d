# The web build: Debian's emscripten, its prebuilt system libraries, tests run under node.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The linker runs emscripten's JavaScript optimiser under node, which needs Debian's acorn.
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# Test programs run under node. Node 18 and later would fetch() the .wasm as a URL and fail, and
# refuse the threads flag emscripten passes by default.
find_program(VL_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VL_NODE} --no-experimental-fetch)
