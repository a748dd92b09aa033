# "Calculer" of the manual learning window: its seven sweeps of 1001 points
# over the Seattle hourly series, beside the same sweeps written as a plain
# loop over flat arrays.
if(TARGET workbench_core)
  add_executable(bench_manuel ${CMAKE_CURRENT_LIST_DIR}/bench_manuel.cpp)
  target_include_directories(bench_manuel PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_manuel PRIVATE workbench_core benchmark::benchmark)
  target_compile_definitions(bench_manuel PRIVATE
    SERIE_SEATTLE="${PROJECT_SOURCE_DIR}/resources/seattle_temperature_horaire.prv")
endif()
