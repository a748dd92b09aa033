# The wait of a long action beside the bare pass it waits for: a pass of 10^6
# samples with its progress window shown, beside the engine's; offscreen.
if(TARGET workbench_gui)
  add_executable(bench_attente ${CMAKE_CURRENT_LIST_DIR}/bench_attente.cpp)
  target_include_directories(bench_attente PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_attente PRIVATE workbench_gui benchmark::benchmark)
endif()
