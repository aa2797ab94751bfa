# Copies the data folder beside the game and drops what was deleted from it since the last copy: a
# level or companion file removed or renamed in data/ must not live on in the build. Only the folders
# data/ itself holds are pruned; what the content tools generate (the tables, PC2Files, Audio, ...)
# lies outside them and stays.
#   cmake -DSOURCE=<data> -DDEST=<build>/data -P SyncData.cmake
file(GLOB top_dirs LIST_DIRECTORIES true RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(dir ${top_dirs})
  if(IS_DIRECTORY ${SOURCE}/${dir} AND IS_DIRECTORY ${DEST}/${dir})
    file(GLOB_RECURSE copied RELATIVE ${DEST}/${dir} ${DEST}/${dir}/*)
    foreach(file ${copied})
      if(NOT EXISTS ${SOURCE}/${dir}/${file})
        file(REMOVE ${DEST}/${dir}/${file})
      endif()
    endforeach()
  endif()
endforeach()
file(COPY ${SOURCE}/ DESTINATION ${DEST})
