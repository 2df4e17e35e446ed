# ql_deliverable(<name> SOURCES <files...> [DEFINITIONS <defs...>] [LIBRARIES <libs...>])
# Declares one console program of the suite, built to ${QL_BIN_DIR}/<name> and installed into
# <prefix>/bin.
function(ql_deliverable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEFINITIONS;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ql_common ${ARG_LIBRARIES})
  if(ARG_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QL_BIN_DIR})
  install(TARGETS ${name} RUNTIME DESTINATION bin)
endfunction()

# ql_generator_family(<family> BUILDS <plain|nonspin|spin>...)
# The builds of the generator family whose source is <family>.cpp: the deliverables
# "<family>", "<family>nonspin" and "<family>spin". Each build is told only which build it is,
# as QL_GENERATOR_BUILD; its banner and symmetry file follow from that in the source.
function(ql_generator_family family)
  cmake_parse_arguments(ARG "" "" "BUILDS" ${ARGN})
  foreach(build ${ARG_BUILDS})
    if(build STREQUAL "plain")
      set(name ${family})
    elseif(build STREQUAL "nonspin" OR build STREQUAL "spin")
      set(name ${family}${build})
    else()
      message(FATAL_ERROR "unknown build ${build} of ${family}")
    endif()
    ql_deliverable(${name} SOURCES ${family}.cpp DEFINITIONS QL_GENERATOR_BUILD=${build})
  endforeach()
endfunction()
