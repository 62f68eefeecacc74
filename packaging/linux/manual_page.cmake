# Writes lumoractl's manual page from its template with the program's own
# --help text, so that the page never lags behind the program, and gzips it.
# cmake -DPROGRAM=lumoractl -DTEMPLATE=lumoractl.1.in -DOUTPUT=lumoractl.1.gz -P manual_page.cmake
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE HELP COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${PROGRAM} --version OUTPUT_VARIABLE VERSION OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "^[^ ]+ " "" VERSION "${VERSION}")
# roff: a backslash is written \e and a hyphen that must stay ASCII (options
# copied from the page) \-; a line that begins with a dot or an apostrophe
# would be a request, \& in front keeps it text.
string(REPLACE "\\" "\\e" HELP "${HELP}")
string(REPLACE "-" "\\-" HELP "${HELP}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" HELP "${HELP}")
string(REGEX REPLACE "\n+$" "" HELP "${HELP}")
get_filename_component(_page ${OUTPUT} NAME_WLE)
get_filename_component(_folder ${OUTPUT} DIRECTORY)
configure_file(${TEMPLATE} ${_folder}/${_page} @ONLY)
# -n leaves out name and time, so the same page gives the same bytes.
execute_process(COMMAND gzip -9 -n -c ${_folder}/${_page} OUTPUT_FILE ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
