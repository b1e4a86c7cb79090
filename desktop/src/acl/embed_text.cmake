# cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DNAME=<identifier> -P embed_text.cmake
# Writes a C++ source that defines lumaso::acl::generated::<NAME> as the
# file's bytes (a std::string_view).
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
get_filename_component(source "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
  "// Generated from desktop/src/shell/${source}. Do not edit.\n"
  "#include <string_view>\n\n"
  "namespace lumaso::acl::generated {\n"
  "namespace {\nconstexpr char kBytes[] = {\n  ${bytes}'\\0'};\n}  // namespace\n"
  "extern const std::string_view ${NAME};\n"
  "const std::string_view ${NAME}{kBytes, ${size}};\n"
  "}  // namespace lumaso::acl::generated\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
