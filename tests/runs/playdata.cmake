# --playdata FILE writes the run's record at quit: the level visit with its moves and steps; a run
# without it writes no record anywhere.
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME}/cwd)
file(WRITE ${HOME}/script.txt "right\nright\nundo\n")

execute_process(
  COMMAND ${GAME} --headless --home ${HOME}/save --scene ${LEVEL} --script ${HOME}/script.txt
          --playdata ${HOME}/play.xml
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n--- stderr\n${err}")
endif()
if(NOT EXISTS ${HOME}/play.xml)
  message(FATAL_ERROR "--playdata wrote no file")
endif()
file(READ ${HOME}/play.xml xml)
foreach(pattern
    "^<\\?xml version=\"1.0\" encoding=\"UTF-8\"\\?>\n<Stamp Event=\"Root\""
    "<Stamp Event=\"Started level\" Created=\"[-0-9T:.]+\" Closed=\"(true|false)\"[^>]* Level=\"${LEVEL}\">"
    "<Stamp Event=\"Completed move\" Created=\"[-0-9T:.]+\" Ended=\"[-0-9T:.]+\" Closed=\"true\" Step=\"1\"/>"
    "Event=\"Completed move\"[^\n]* Step=\"2\"/>\n[ ]*<Stamp Event=\"Stepped\"[^\n]* Step=\"1\"/>"
    "</Stamp>\n</Stamp>\n$")
  if(NOT xml MATCHES "${pattern}")
    message(FATAL_ERROR "the record lacks '${pattern}':\n${xml}")
  endif()
endforeach()

# Without the option nothing is written: not in the save folder, not where the game runs.
execute_process(
  COMMAND ${GAME} --headless --home ${HOME}/save2 --scene ${LEVEL} --script ${HOME}/script.txt
  WORKING_DIRECTORY ${HOME}/cwd RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
file(GLOB_RECURSE written ${HOME}/save2/*.xml ${HOME}/cwd/*)
if(NOT rc EQUAL 0 OR written)
  message(FATAL_ERROR "exit code ${rc}; written without --playdata: ${written}")
endif()
