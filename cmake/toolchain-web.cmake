# The browser build: Debian's Emscripten toolchain, with the environment its
# compiler driver needs on every step. emcc runs its JavaScript tools under
# the machine's Node.js, which must find Debian's packaged modules (acorn).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(GLOBE_EMCC_ENV ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER ${GLOBE_EMCC_ENV} CACHE STRING "")
set(CMAKE_CXX_COMPILER_LAUNCHER ${GLOBE_EMCC_ENV} CACHE STRING "")
set(CMAKE_C_LINKER_LAUNCHER ${GLOBE_EMCC_ENV} CACHE STRING "")
set(CMAKE_CXX_LINKER_LAUNCHER ${GLOBE_EMCC_ENV} CACHE STRING "")
