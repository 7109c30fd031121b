# Runs one driver script in fresh data and services folders.
file(REMOVE_RECURSE ${RUN_DIR})
file(MAKE_DIRECTORY ${RUN_DIR}/data ${RUN_DIR}/services)
execute_process(
  COMMAND ${DRIVER} --data-dir ${RUN_DIR}/data --services-dir ${RUN_DIR}/services --device-id test-device ${SCRIPT}
  WORKING_DIRECTORY ${RUN_DIR}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the script failed")
endif()
