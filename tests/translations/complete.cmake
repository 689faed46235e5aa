# Runs lupdate over the translated sources into a copy of each .ts file and
# fails when a message of the sources is missing from it or not translated:
# a message added or reworded without its translation.
#   cmake -DINPUTS=lupdate-inputs.cmake -DSCRATCH=dir -P complete.cmake
include(${INPUTS})
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
set(failed FALSE)
foreach(ts IN LISTS ts_files)
    get_filename_component(name ${ts} NAME)
    set(copy ${SCRATCH}/${name})
    file(COPY_FILE ${ts} ${copy})
    execute_process(COMMAND ${lupdate} ${lupdate_options} ${sources} -ts ${copy}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0 OR output MATCHES "warning|lacks Q_OBJECT")
        message(SEND_ERROR "${name}: lupdate failed or could not read a message:\n${output}")
        set(failed TRUE)
        continue()
    endif()
    file(READ ${copy} text)
    # Each <message> with its source, where its translation is unfinished.
    string(REGEX MATCHALL "<message[^>]*>[^<]*(<[^/][^>]*>[^<]*|</[^m][^>]*>[^<]*)*</message>" messages "${text}")
    foreach(message IN LISTS messages)
        if(message MATCHES "type=\"unfinished\"")
            string(REGEX MATCH "<source>([^<]*)</source>" source "${message}")
            message(SEND_ERROR "${name}: no translation for \"${CMAKE_MATCH_1}\"")
            set(failed TRUE)
        endif()
    endforeach()
endforeach()
if(failed)
    message(FATAL_ERROR "Run `cmake --build build --target update_translations` and translate what it adds.")
endif()
