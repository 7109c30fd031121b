# Two phones of one player, as two real processes: separate data folders and device ids, one services
# folder. The first signs in and plays on; when the second signs in, the first must quit by itself.
file(REMOVE_RECURSE ${RUN_DIR})
file(MAKE_DIRECTORY ${RUN_DIR}/phone-a ${RUN_DIR}/phone-b ${RUN_DIR}/services)
# Both run at once (execute_process runs its commands side by side); the shell only delays the second
# phone until the first has signed in, and keeps each one's output in a file of its own.
execute_process(
  COMMAND sh -c "exec \"$0\" --data-dir \"$1\" --services-dir \"$2\" --device-id phone-a \"$3\" > first.log 2>&1"
          ${DRIVER} ${RUN_DIR}/phone-a ${RUN_DIR}/services ${SCRIPTS}/first_phone.drive
  COMMAND sh -c "sleep 3; exec \"$0\" --data-dir \"$1\" --services-dir \"$2\" --device-id phone-b \"$3\" > second.log 2>&1"
          ${DRIVER} ${RUN_DIR}/phone-b ${RUN_DIR}/services ${SCRIPTS}/second_phone.drive
  WORKING_DIRECTORY ${RUN_DIR}
  RESULTS_VARIABLE results)
list(GET results 0 first)
list(GET results 1 second)
if(NOT first EQUAL 0 OR NOT second EQUAL 0)
  file(READ ${RUN_DIR}/first.log first_log)
  file(READ ${RUN_DIR}/second.log second_log)
  message(FATAL_ERROR "two phones: the first phone's script ended with ${first}, the second's with ${second}\n"
                      "first phone:\n${first_log}\nsecond phone:\n${second_log}")
endif()
