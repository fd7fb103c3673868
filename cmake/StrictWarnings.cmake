# Strict warnings for every target of the project that includes this: the program, its tests,
# benchmarks and build tools, and the fuzz targets.
add_compile_options(-Wall -Wextra -Wconversion -Wsign-conversion -Wshadow -Wpedantic)

# `make test` builds its second (sanitizer) build with warnings as errors, so that a new warning
# fails the tests; the plain build only reports them, so that a newer compiler cannot stop `make run`.
option(PK_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
if(PK_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()
