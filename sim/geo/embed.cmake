# Turns the coefficient file into a C++ source so the program carries its
# own model and needs no data file at run time.
file(READ ${INPUT} content)
string(REPLACE "\\" "\\\\" content "${content}")
string(REPLACE "\"" "\\\"" content "${content}")
string(REPLACE "\n" "\\n\"\n\"" content "${content}")
file(WRITE ${OUTPUT} "// Generated from ${NAME}; do not edit.\nnamespace geo {\nextern const char ${SYMBOL}[] =\n\"${content}\";\n}\n")
