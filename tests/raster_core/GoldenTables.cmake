# The recorded cases of the GDI reference (tests/raster/data), replayed by
# the raster core's suite and by the canvas's.
#
# Builds Golden.cpp into `target` and adds one test per recorded table:
# the program replays that table's cases, each a test of its own, in one
# process that reads the table once. Further arguments are test properties.
function(add_golden_tables target prefix)
  get_filename_component(data ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../raster/data ABSOLUTE)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Golden.cpp)
  target_compile_definitions(${target} PRIVATE GOLDEN_DATA_DIR="${data}")
  file(GLOB tables CONFIGURE_DEPENDS ${data}/*.golden)
  foreach(path ${tables})
    get_filename_component(table ${path} NAME_WE)
    add_test(NAME ${prefix}.golden.${table}
      COMMAND ${target} --golden=${table} --gtest_filter=Golden_${table}.*)
    set_tests_properties(${prefix}.golden.${table} PROPERTIES LABELS ${prefix} ${ARGN})
  endforeach()
endfunction()
