#pragma once
// The syntax tree the parser builds and the compiler turns into run-time nodes.
// Names keep their spelling; the compiler compares them ignoring case.
#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

namespace fw::script::ast {

struct Expr;
struct Stmt;
using ExprP = std::unique_ptr<Expr>;
using StmtP = std::unique_ptr<Stmt>;
using Block = std::vector<StmtP>;

// Who may use a class member: anyone, the class and its subclasses, or the
// class alone.
enum class Access : std::uint8_t { Public, Protected, Private };

struct TypeRef {
    QString name;  // "" when not given
    int dims = 0;  // array dimensions ("()" gives 1, "(,)" 2)
    int line = 0;
    bool given() const { return !name.isEmpty(); }
};

struct Expr {
    enum Kind {
        IntLit, RealLit, StrLit, ColorLit, BoolLit, NilLit,
        Name,      // text
        Member,    // lhs.text
        Call,      // lhs(args): call or subscript, decided by the compiler
        Unary,     // op lhs
        Binary,    // lhs op rhs
        IfExpr,    // If(args[0], args[1], args[2])
        New,       // New text[(args)]
        Self,      // Me / Self / Super (text "me", "self", "super")
        RaiseEvent,  // RaiseEvent text(args)
    };
    Kind kind;
    int line = 0;
    QString text;  // name, operator (lower case) or string value
    std::int64_t ival = 0;
    double dval = 0;
    bool hasParens = false;  // Call/New written with parentheses
    ExprP lhs, rhs;
    std::vector<ExprP> args;  // an absent argument (f(a,,b)) is a null pointer
};

struct CaseItem {
    enum Kind { Value, Range, Is } kind = Value;
    QString op;  // for Is: "<", "<=", ...
    ExprP a, b;
};

struct CaseClause {
    int line = 0;
    std::vector<CaseItem> items;  // empty for Case Else
    Block body;
};

struct DimName {
    QString name;
    int line = 0;
    std::vector<ExprP> bounds;  // Dim a(n, m)
    int dims = 0;               // with "()" and no bounds: dims without size
};

struct CatchClause {
    int line = 0;
    QString var;   // "" when the clause names no variable
    TypeRef type;  // "" catches every kind
    Block body;
};

struct Stmt {
    enum Kind {
        Dim, Const, ReDim, Assign, CallStmt, If, Select, For, ForEach, While, Do,
        Exit, Continue, Return, Try, Raise,
    };
    Kind kind;
    int line = 0;
    bool shared = false;  // a class-level field (Shared Dim …)
    Access access = Access::Public;  // of a field
    // Dim / Const
    std::vector<DimName> names;
    TypeRef type;
    bool asNew = false;
    std::vector<ExprP> newArgs;
    ExprP init;
    // Assign (op: "=", "+=", ...), CallStmt (target), ReDim (target + bounds in args)
    ExprP target;
    QString op;
    ExprP value;
    std::vector<ExprP> args;
    // If: conds[i] guards blocks[i]; a final block without a condition is Else
    std::vector<ExprP> conds;
    std::vector<Block> blocks;
    // Select
    std::vector<CaseClause> cases;
    // For / ForEach: var, value = from (or collection), limit = to, step
    QString var;
    int varLine = 0;
    TypeRef varType;
    ExprP limit, step;
    bool downTo = false;
    Block body;
    // While / Do: cond, with preCond (at the top) or not; untilCond for Until
    ExprP cond;
    bool condAtTop = true;
    bool untilCond = false;
    // Exit / Continue: what ("for", "while", "do", "sub", "function", "" for the innermost loop)
    QString what;
    // Try
    std::vector<CatchClause> catches;
    bool hasFinally = false;
    Block finallyBody;
};

struct Param {
    QString name;
    int line = 0;
    TypeRef type;
    bool byRef = false;
    bool optional = false;
    bool paramArray = false;
    ExprP defaultValue;
};

struct Method {
    QString name;
    int line = 0;
    int endLine = 0;
    bool isFunction = false;
    bool shared = false;    // a class-level method: no Me
    Access access = Access::Public;
    bool isEvent = false;   // an event's declaration (empty body)
    QString handles;        // Sub X(…) Handles Event: the event it handles
    int handlesLine = 0;
    QString implements;     // Sub X(…) Implements Iface.Method: "Iface.Method"
    int implementsLine = 0;
    std::vector<Param> params;
    TypeRef result;
    Block body;
    bool hasException = false;
    QString exceptionVar;
    TypeRef exceptionType;
    Block exceptionBody;
};

// Enum Name [As IntegerType] … End Enum: named whole-number constants.
struct EnumMember {
    QString name;
    int line = 0;
    ExprP value;  // null: one more than the member before (the first is 0)
};
struct Enum {
    QString name;
    int line = 0;
    TypeRef type;  // "" for Integer
    std::vector<EnumMember> members;
};

// Property Name As Type … Get … End Get … Set[(value As Type)] … End Set …
// End Property: a computed property; either accessor may be missing.
struct Property {
    QString name;
    int line = 0;
    TypeRef type;
    bool shared = false;
    Access access = Access::Public;
    std::unique_ptr<Method> get;  // a Function of the property's type
    std::unique_ptr<Method> set;  // a Sub of one parameter
};

// Class Name … Inherits Parent … fields (Dim/Var, or "name As Type"),
// methods (a Sub or Function named Constructor is the constructor), computed
// properties and events … End Class. Shared members belong to the class.
struct NameRef {
    QString name;
    int line = 0;
};

// An Interface … End Interface is a ClassDecl too: bodiless methods, and
// the interfaces it aggregates in `interfaces`.
struct ClassDecl {
    QString name;
    int line = 0;
    bool isInterface = false;
    QString parent;  // "" when it inherits nothing
    int parentLine = 0;
    std::vector<NameRef> interfaces;  // Implements (a class) or Aggregates (an interface)
    Block fields;  // Dim statements
    std::vector<std::unique_ptr<Method>> methods;  // events' declarations among them
    std::vector<std::unique_ptr<Property>> properties;
};

struct Program {
    Block main;  // top-level statements, in order
    std::vector<std::unique_ptr<ClassDecl>> classes;
    std::vector<std::unique_ptr<Method>> methods;
    std::vector<std::unique_ptr<Enum>> enums;
    int lastLine = 1;
};

// The tree as canonical indented text, two blanks a level, for tests that
// compare whole trees: the enumerations, classes and methods, then the main
// body's statements. Each node is one line, its kind's name and what it
// holds besides children (a name, an operator, a literal); the children
// follow one level deeper, those with a role labelled by it ("cond: …",
// "body:"). Source lines are left out.
QString dump(const Program& p);

} // namespace fw::script::ast
