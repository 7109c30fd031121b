# Two phones of one player, as two real processes: separate data folders and device ids, one services
# folder. The first signs in and plays on; when the second signs in, the first must quit by itself.
file(REMOVE_RECURSE ${RUN_DIR})
file(MAKE_DIRECTORY ${RUN_DIR}/phone-a ${RUN_DIR}/phone-b ${RUN_DIR}/services)
# The second phone starts a little later, once the first has signed in; the shell only delays it.
execute_process(
  COMMAND ${DRIVER} --data-dir ${RUN_DIR}/phone-a --services-dir ${RUN_DIR}/services --device-id phone-a
          ${SCRIPTS}/first_phone.drive
  COMMAND sh -c "sleep 3; exec \"$0\" --data-dir \"$1\" --services-dir \"$2\" --device-id phone-b \"$3\" > /dev/null"
          ${DRIVER} ${RUN_DIR}/phone-b ${RUN_DIR}/services ${SCRIPTS}/second_phone.drive
  WORKING_DIRECTORY ${RUN_DIR}
  RESULTS_VARIABLE results)
list(GET results 0 first)
list(GET results 1 second)
if(NOT first EQUAL 0 OR NOT second EQUAL 0)
  message(FATAL_ERROR "two phones: the first phone's script ended with ${first}, the second's with ${second}")
endif()
