# The same seed and script give the same result twice, whether frames are drawn or not.
set(count 0)
foreach(variant run run drawing)
  set(dir ${RUN_DIR}/${variant}-${count})
  math(EXPR count "${count}+1")
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir}/data ${dir}/services)
  execute_process(
    COMMAND ${DRIVER} --seed 7 --scene Sample --data-dir ${dir}/data --services-dir ${dir}/services
            ${SCRIPTS}/${variant}.drive
    WORKING_DIRECTORY ${dir} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${variant}.drive failed")
  endif()
  list(APPEND states ${dir}/state.txt)
endforeach()
list(GET states 0 first)
foreach(state IN LISTS states)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${first} ${state} RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "${state} differs from ${first}: the game went another way")
  endif()
endforeach()
