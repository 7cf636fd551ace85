# cmake -DOFFICE=soffice.bin -DSOURCE_DIR=... -DWORK_DIR=... -DOUTPUT_DIR=... -P ConvertTemplates.cmake
# Converts the flat ODF sources with a LibreOffice of its own (private profile
# in WORK_DIR) and gives the results the program's template names.
set(profile ${WORK_DIR}/office-profile)
set(converted ${WORK_DIR}/converted)
file(REMOVE_RECURSE ${converted})
file(MAKE_DIRECTORY ${converted} ${OUTPUT_DIR})

# A profile that names the office's version keeps the office from running its
# graphics self-tests at every start.
get_filename_component(program_dir ${OFFICE} DIRECTORY)
if(NOT EXISTS ${profile}/user/registrymodifications.xcu AND EXISTS ${program_dir}/../share/registry/main.xcd)
  file(READ ${program_dir}/../share/registry/main.xcd registry)
  string(REGEX MATCH "oor:name=\"ooSetupVersion\">[ \t\r\n]*<value>([0-9]+\\.[0-9]+)</value>" found "${registry}")
  if(found)
    file(WRITE ${profile}/user/registrymodifications.xcu
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
      "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\">"
      "<value>${CMAKE_MATCH_1}</value></prop></item>\n</oor:items>\n")
  endif()
endif()

function(convert filter extension)
  set(sources ${ARGN})
  list(TRANSFORM sources PREPEND ${SOURCE_DIR}/)
  # A new profile makes the office restart once (exit code 81) before it converts.
  foreach(attempt 1 2 3)
    set(missing FALSE)
    foreach(source IN LISTS ARGN)
      string(REGEX REPLACE "\\.[^.]*$" ".${extension}" result "${source}")
      if(NOT EXISTS ${converted}/${result})
        set(missing TRUE)
      endif()
    endforeach()
    if(NOT missing)
      return()
    endif()
    execute_process(
      COMMAND ${OFFICE} --headless --invisible --nologo --nodefault --norestore --nolockcheck
              -env:UserInstallation=file://${profile}
              --convert-to ${filter} --outdir ${converted} ${sources}
      WORKING_DIRECTORY ${WORK_DIR}
      OUTPUT_QUIET ERROR_QUIET
      TIMEOUT 300)
  endforeach()
  message(FATAL_ERROR "LibreOffice did not convert the templates (${filter})")
endfunction()

convert("dot:MS Word 97 Vorlage" dot certificate.fodt record.fodt record-gbt.fodt)
convert("xlt:MS Excel 97 Vorlage/Template" xlt certificate.fods record.fods record-gbt.fods)

file(RENAME ${converted}/certificate.dot "${OUTPUT_DIR}/校准证书.dot")
file(RENAME ${converted}/record.dot "${OUTPUT_DIR}/原始记录.dot")
file(RENAME ${converted}/record-gbt.dot "${OUTPUT_DIR}/原始记录 GBT.dot")
file(RENAME ${converted}/certificate.xlt "${OUTPUT_DIR}/校准证书.xlt")
file(RENAME ${converted}/record.xlt "${OUTPUT_DIR}/原始记录.xlt")
file(RENAME ${converted}/record-gbt.xlt "${OUTPUT_DIR}/原始记录 GBT.xlt")
