# Run after the module is linked: writes into its script (spirala.js) the
# size and SHA-256 of the code (spirala.wasm) it was linked with. The page
# checks the code it gets against them, so that a script and code of two
# builds, met while a new version is being put on a server, say so
# instead of calling each other's functions by the wrong names.
# cmake -DSCRIPT=spirala.js -DCODE=spirala.wasm -P stamp-module.cmake
file(SIZE "${CODE}" bytes)
file(SHA256 "${CODE}" digest)
file(APPEND "${SCRIPT}" "createSpiralaModule.code = { bytes: ${bytes}, sha256: '${digest}' };\n")
