# The game killed at random moments of play. The play (play.drive) runs once uninterrupted, recording its
# ledger, the reference; then KILLS times in fresh folders, each killed with SIGKILL, and started again on
# the same folders with check.drive, which must reach the lobby or the guided run and find nothing paid
# twice and nothing credited lost (ledger_commands.cpp says how). Odd kills come at a moment of the wall
# clock drawn (from SEED) between the play's start and the reference's wall time; even ones just before a
# change to the disk drawn from all those the reference made (disk_commands.cpp), so that kills also land
# inside the few milliseconds in which a run's result is written. A failed kill keeps its folder as kill-N.
#   cmake -DDRIVER=build/check/furybound-drive -DSCRIPTS=tests/scripts/crash
#         -DRUN_DIR=build/check/tests/runs/crash -DKILLS=200 -DSEED=1 -P tests/scripts/crash/kills.cmake
if(NOT DEFINED KILLS)
  set(KILLS 12)
endif()
if(NOT DEFINED SEED)
  set(SEED 1)
endif()

function(now_ms out)
  execute_process(COMMAND date +%s%3N OUTPUT_VARIABLE ms OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${out} ${ms} PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/drive.cmake)

file(REMOVE_RECURSE ${RUN_DIR})
file(MAKE_DIRECTORY ${RUN_DIR}/reference)
now_ms(started)

# The reference: the play uninterrupted, then the same check as after a kill (a kill after the last step).
drive(${RUN_DIR}/reference ${SCRIPTS}/play.drive 0 result FURY_WRITE_COUNT=${RUN_DIR}/writes.txt)
now_ms(played)
if(NOT result EQUAL 0)
  file(READ ${RUN_DIR}/reference/driver.log log)
  message(FATAL_ERROR "the uninterrupted play failed:\n${log}")
endif()
math(EXPR play_ms "${played} - ${started}")
file(COPY_FILE ${RUN_DIR}/reference/ledger.txt ${RUN_DIR}/reference.txt)
file(COPY_FILE ${RUN_DIR}/reference.txt ${RUN_DIR}/reference/reference.txt)
drive(${RUN_DIR}/reference ${SCRIPTS}/check.drive 0 result)
if(NOT result EQUAL 0)
  file(READ ${RUN_DIR}/reference/driver.log log)
  message(FATAL_ERROR "the check of the uninterrupted play failed:\n${log}")
endif()
file(STRINGS ${RUN_DIR}/writes.txt writes)
message(STATUS "the uninterrupted play takes ${play_ms} ms and makes ${writes} changes to the disk")

string(RANDOM LENGTH 1 ALPHABET 0 RANDOM_SEED ${SEED} ignored)
set(failures 0)
set(report "")
foreach(kill RANGE 1 ${KILLS})
  # A moment from 0.2 s to the reference's whole play, in milliseconds.
  string(RANDOM LENGTH 9 ALPHABET 0123456789 digits)
  string(REGEX REPLACE "^0+([0-9])" "\\1" digits "${digits}")
  math(EXPR at "200 + ${digits} % (${play_ms} - 200)")
  math(EXPR seconds "${at} / 1000")
  math(EXPR millis "${at} % 1000 + 1000")
  string(SUBSTRING ${millis} 1 3 millis)
  set(dir ${RUN_DIR}/kill-${kill})
  file(MAKE_DIRECTORY ${dir})
  file(COPY_FILE ${RUN_DIR}/reference.txt ${dir}/reference.txt)
  math(EXPR odd "${kill} % 2")
  if(odd)
    set(limit "${seconds}.${millis}")
    set(moment "at ${limit} s")
    drive(${dir} ${SCRIPTS}/play.drive ${limit} played)
  else()
    math(EXPR change "1 + ${digits} % ${writes}")
    set(moment "before change ${change} of ${writes} to the disk")
    drive(${dir} ${SCRIPTS}/play.drive 0 played FURY_KILL_AT_WRITE=${change})
  endif()
  drive(${dir} ${SCRIPTS}/check.drive 0 checked)
  if(checked EQUAL 0)
    file(REMOVE_RECURSE ${dir})
  else()
    math(EXPR failures "${failures} + 1")
    file(READ ${dir}/driver.log log)
    string(APPEND report "\nkill ${kill} ${moment} (the play ended with ${played}), kept in ${dir}:\n${log}")
  endif()
endforeach()
now_ms(ended)
math(EXPR wall "(${ended} - ${started}) / 1000")
message(STATUS "${KILLS} kills in ${wall} s, ${failures} failed")
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of ${KILLS} kills failed:${report}")
endif()
