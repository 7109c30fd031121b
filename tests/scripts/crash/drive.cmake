# What the kill scripts share: one start of the driver, killed or not.
find_program(TIMEOUT timeout REQUIRED)

# One start of the driver in DIR on SCRIPT; LIMIT kills it after that many seconds (0: never), and the
# arguments after the result variable are the environment's (NAME=VALUE).
function(drive dir script limit result_var)
  set(command ${CMAKE_COMMAND} -E env ${ARGN})
  if(NOT limit STREQUAL "0")
    list(APPEND command ${TIMEOUT} -s KILL ${limit})
  endif()
  list(APPEND command ${DRIVER})
  execute_process(
    COMMAND ${command} --data-dir ${dir}/data --services-dir ${dir}/services --device-id crash-phone ${script}
    WORKING_DIRECTORY ${dir}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  file(APPEND ${dir}/driver.log "== ${script} (limit ${limit}): ${result}\n${output}\n")
  set(${result_var} ${result} PARENT_SCOPE)
endfunction()
