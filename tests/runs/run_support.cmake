# What the runs of the real game share: running it headless and matching what it printed.

# ff_run_game(OUT_VAR ARGS...): runs ${GAME} --headless ARGS... and puts what it printed in OUT_VAR; an
# exit code other than 0 fails the test with the game's output.
function(ff_run_game out_var)
  execute_process(COMMAND ${GAME} --headless ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit code ${rc} for ${ARGN}\n--- stderr\n${err}\n--- stdout\n${out}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# ff_run_script(SCRIPT_TEXT OUT_VAR ARGS...): the same with SCRIPT_TEXT as the play script; a failure
# shows the script too.
function(ff_run_script script_text out_var)
  file(WRITE ${HOME}/script.txt "${script_text}")
  execute_process(COMMAND ${GAME} --headless ${ARGN} --script ${HOME}/script.txt
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit code ${rc}\n--- script\n${script_text}\n--- stderr\n${err}\n--- stdout\n${out}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# ff_expect(TEXT PATTERN WHAT): fails the test when TEXT does not match the regular expression PATTERN.
function(ff_expect text pattern what)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: no match for '${pattern}' in\n${text}")
  endif()
endfunction()
