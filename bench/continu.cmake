# The continuous training window's passes per second on the default problem
# beside the bare engine making the same passes and statistics; offscreen.
if(TARGET workbench_gui)
  add_executable(bench_continu ${CMAKE_CURRENT_LIST_DIR}/bench_continu.cpp)
  target_include_directories(bench_continu PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(bench_continu PRIVATE RESSOURCES="${PROJECT_SOURCE_DIR}/resources")
  target_link_libraries(bench_continu PRIVATE workbench_gui benchmark::benchmark)
endif()
