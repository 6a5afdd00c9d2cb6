# Writes OUTPUT, a C++ source whose function FUNCTION returns the text of the
# form file INPUT as a raw string literal. Run as a script:
#   cmake -DINPUT=Form1.lfm -DOUTPUT=Form1Text.cpp -DFUNCTION=Form1FormText -P EmbedFormText.cmake
file(READ "${INPUT}" text)
string(FIND "${text}" ")lfm\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the text )lfm\" that ends the embedded string")
endif()
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT} by EmbedFormText.cmake: edit the form file, not this.\n"
  "#include \"demo/Form1Text.h\"\n\n"
  "namespace lumora::demo {\n\n"
  "std::string_view ${FUNCTION}() {\n"
  "  return R\"lfm(${text})lfm\";\n"
  "}\n\n"
  "} // namespace lumora::demo\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
