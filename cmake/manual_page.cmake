# Manual pages are kept as source in data/man and installed compressed, as
# man-db reads them and Debian's policy asks: gzip -9, without the name and
# time of the source, so that two builds give the same bytes.
function(varnelo_install_manual_page page section)
  set(source ${PROJECT_SOURCE_DIR}/data/man/${page}.${section})
  set(copy ${PROJECT_BINARY_DIR}/man/${page}.${section})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND gzip -9 -n -f ${copy}
    DEPENDS ${source}
    COMMENT "Compressing the manual page ${page}(${section})"
    VERBATIM)
  add_custom_target(${page}_manual_page ALL DEPENDS ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
