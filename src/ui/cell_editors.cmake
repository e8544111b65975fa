# The pieces of the grid's cell editors that stand on their own: the chord
# menu, the grid's click rules and where the editors open over a cell.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(varnelo_cell_editors STATIC
  ${CMAKE_CURRENT_LIST_DIR}/chord_menu_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chord_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grid_click_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cell_editor_geometry.cpp
)
get_filename_component(varnelo_cell_editors_include ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
target_include_directories(varnelo_cell_editors PUBLIC ${varnelo_cell_editors_include})
target_link_libraries(varnelo_cell_editors PUBLIC varnelo_core Qt6::Widgets PRIVATE varnelo_warnings)
set_target_properties(varnelo_cell_editors PROPERTIES AUTOMOC ON)
