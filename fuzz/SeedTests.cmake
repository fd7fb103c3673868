# The fuzz targets' seeds (fuzz/corpus) as tests of the first tier, included by tests/: each
# target's body built with this build's compiler and the seed driver (SeedDriver.cpp) in place of
# libFuzzer, run once on every seed of its folder; in the sanitizer build under its sanitizers.
# The core's targets on both flavours of the core, as `make fuzz` runs them.
set(PK_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
foreach(target parse_decimal format_prism compute_slab_off read_link read_hand_over receive_link)
  set(cores pk_form)
  if(target MATCHES "^(parse_decimal|format_prism|compute_slab_off)$")
    list(APPEND cores pk_form_portable)
  endif()
  foreach(core ${cores})
    set(name pk_fuzz_seeds_${target})
    if(core STREQUAL pk_form_portable)
      set(name ${name}_portable)
    endif()
    add_executable(${name} ${PK_FUZZ_DIR}/fuzz_${target}.cpp ${PK_FUZZ_DIR}/SeedDriver.cpp)
    if(target STREQUAL receive_link)
      # The command line's reading of a file, without the program's other layers (it needs no Qt).
      target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/app/CommandLine.cpp)
    endif()
    target_link_libraries(${name} PRIVATE ${core} PkgConfig::MPFR)
    pk_add_test(${name} COMMAND ${name} ${PK_FUZZ_DIR}/corpus/${target})
  endforeach()
endforeach()
