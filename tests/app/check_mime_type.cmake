# Installs the MIME package into a scratch database and checks that song
# files get the editor's own type by their extension.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/packages")
configure_file("${MIME_XML}" "${WORK_DIR}/packages/varnelo.xml" COPYONLY)
execute_process(COMMAND "${UPDATE_MIME_DATABASE}" "${WORK_DIR}"
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "update-mime-database failed: ${errors}")
endif()
file(READ "${WORK_DIR}/globs2" globs)
if(NOT globs MATCHES "application/x-varnelo-song:\\*\\.pts")
  message(FATAL_ERROR "*.pts is not mapped to application/x-varnelo-song:\n${globs}")
endif()
