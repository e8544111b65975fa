# Tests of the cell editors' standalone pieces, on real widgets, offscreen.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

add_executable(varnelo_chord_menu_tests ${CMAKE_CURRENT_LIST_DIR}/chord_menu_test.cpp)
add_executable(varnelo_grid_click_filter_tests ${CMAKE_CURRENT_LIST_DIR}/grid_click_filter_test.cpp)
add_executable(varnelo_cell_editor_geometry_tests ${CMAKE_CURRENT_LIST_DIR}/cell_editor_geometry_test.cpp)

foreach(suite IN ITEMS chord_menu grid_click_filter cell_editor_geometry)
  set(suite_target varnelo_${suite}_tests)
  target_link_libraries(${suite_target} PRIVATE varnelo_cell_editors Qt6::Test varnelo_warnings)
  set_target_properties(${suite_target} PROPERTIES AUTOMOC ON)
  add_test(NAME ui.${suite} COMMAND ${suite_target})
  set_tests_properties(ui.${suite} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()
