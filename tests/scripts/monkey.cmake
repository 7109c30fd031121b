# A short monkey: SECONDS of seeded random input from a first start, in fresh folders, with the game's random
# source on the same seed. With TWICE the same seed is played again in other folders and the two ends must be the
# same: the same seed gives the same actions.
file(REMOVE_RECURSE ${RUN_DIR})
set(runs first)
if(TWICE)
  list(APPEND runs second)
endif()
foreach(run IN LISTS runs)
  set(dir ${RUN_DIR}/${run})
  file(MAKE_DIRECTORY ${dir}/data ${dir}/services)
  file(WRITE ${dir}/monkey.drive "monkey ${SECONDS} seed ${SEED}\nwrite-state state.txt\n")
  execute_process(
    COMMAND ${DRIVER} --seed ${SEED} --data-dir ${dir}/data --services-dir ${dir}/services --device-id test-device
            ${dir}/monkey.drive
    WORKING_DIRECTORY ${dir} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the monkey found a fault (seed ${SEED}); the screen is in ${dir}/failure.png")
  endif()
endforeach()
if(TWICE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${RUN_DIR}/first/state.txt ${RUN_DIR}/second/state.txt
                  RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "seed ${SEED} went another way the second time")
  endif()
endif()
