# Writes the window's icon (a PNG file) as a byte table the program links: cmake -DINPUT= -DOUTPUT= -P
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT} "// Made from ${INPUT} by embed-icon.cmake.\n#include <cstddef>\n\nnamespace app {\n\n"
  "extern const unsigned char windowIconPng[] = {\n    ${bytes}\n};\nextern const std::size_t windowIconPngSize = ${size};\n\n} // namespace app\n")
