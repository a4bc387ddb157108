#pragma once
// Recursive-descent parser from tokens to the syntax tree. Throws CompileError
// with the number and 1-based line of the first mistake.
#include "framework/script/Ast.h"

namespace fw::script {

std::unique_ptr<ast::Program> parse(const QString& source);

} // namespace fw::script
