# The main window's training click and forecasting evaluation beside the
# chart's own replot, and the chart adapter's markers beside QCustomPlot's
# scatter graph; offscreen.
if(TARGET workbench_gui)
  add_executable(bench_fenetre ${CMAKE_CURRENT_LIST_DIR}/bench_fenetre.cpp)
  target_include_directories(bench_fenetre PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(bench_fenetre PRIVATE RESSOURCES="${PROJECT_SOURCE_DIR}/resources")
  target_link_libraries(bench_fenetre PRIVATE workbench_gui benchmark::benchmark)
endif()
