// Type names, implicit conversions and what they cost.
#include "framework/script/Compiler.h"

namespace fw::script::compiler {

using namespace nodes;

// --- types ----------------------------------------------------------------------
Type Compiler::scalarType(const QString& name, int line) {
    // An enum is no type of its own: its name stands for its base type. Enums and script classes
    // are looked up before the built-in names and so take precedence over them.
    if (const EnumInfo* e = findEnum(name))
        return e->base;
    if (findClass(name))
        return Type::object(name);
    struct N {
        const char* n;
        TK k;
    };
    // Several names may share one type, so Int64 and Integer are the same to overloads and
    // conversions.
    static const N names[] = {
        {"integer", TK::Integer}, {"int64", TK::Integer}, {"int8", TK::Int8}, {"int16", TK::Int16},
        {"int32", TK::Int32}, {"short", TK::Int16}, {"uint8", TK::UInt8}, {"byte", TK::UInt8},
        {"ubyte", TK::UInt8}, {"uint16", TK::UInt16}, {"ushort", TK::UInt16}, {"uint32", TK::UInt32},
        {"uint64", TK::UInt64}, {"single", TK::Single}, {"double", TK::Double},
        {"currency", TK::Currency}, {"boolean", TK::Boolean}, {"string", TK::String},
        {"color", TK::Color}, {"variant", TK::Variant}, {"object", TK::Object},
    };
    for (const N& n : names)
        if (name.compare(QLatin1String(n.n), Qt::CaseInsensitive) == 0)
            return n.k;
    // Exception is an alias: a variable declared with it gets the class RuntimeException, the one
    // cost() treats as the general kind.
    if (isExceptionKind(name) || name.compare(QLatin1String("Exception"), Qt::CaseInsensitive) == 0)
        return Type::object(name.compare(QLatin1String("Exception"), Qt::CaseInsensitive) == 0
                                ? QStringLiteral("RuntimeException") : name);
    if ((cmds_ && cmds_->hasClass(name)) || fw::sameText(name, QStringLiteral("Dictionary")))
        return Type::object(name);
    if (name.compare(QLatin1String("ptr"), Qt::CaseInsensitive) == 0)
        compileError(Err::PtrDereference, line);
    compileError(Err::UndefinedIdentifier, line, name);
}

// Zero dimensions mean a plain value; otherwise the named type becomes the element type.
Type Compiler::typeOf(const ast::TypeRef& t) {
    Type s = scalarType(t.name, t.line);
    if (t.dims > 3)
        compileError(Err::Syntax, t.line, QStringLiteral("arrays have at most 3 dimensions"));
    return t.dims ? Type::array(s, t.dims) : s;
}

// Cost of an implicit conversion, or -1 when there is none.
int Compiler::cost(const Type& from, const Type& to) const {
    if (from == to)
        return 0;
    // Tested before the Nil and number cases, so anything but Void fits a Variant, at 3. Typed
    // conversions cost 1 or 2 and stay cheaper.
    if (to.k == TK::Variant)
        return from.k == TK::Void ? -1 : 3;
    if (from.k == TK::Variant)
        return (to.k == TK::Void) ? -1 : 4;
    if (from.k == TK::Nil)
        return (to.k == TK::Array || to.k == TK::Object) ? 1 : -1;
    if (from.isNumeric() && to.isNumeric()) {
        // Integer to Double costs 1 and Integer to Int16 costs 2. Integer types other than Integer
        // cost 2 as targets even when they are wider, as from Int8 to Int16.
        if (from.isInt() && (to.isInt() || to.isReal() || to.k == TK::Currency))
            return (to.k == TK::Integer || to.isReal() || to.k == TK::Currency) ? 1 : 2;
        if (from.k == TK::Single && to.k == TK::Double)
            return 1;
        return 2;  // narrowing: Double → Integer truncates
    }
    if (from.k == TK::Object && to.k == TK::Object) {
        // An empty class name is plain Object. It converts both ways, so an Object may be given
        // where a certain class is wanted.
        if (to.cls.isEmpty() || from.cls.isEmpty())
            return 2;
        const ClassInfo* fc = findClass(from.cls);
        const ClassInfo* tc = findClass(to.cls);
        // Once a script class is involved, only the way up to an ancestor or interface that
        // derives() accepts is implicit; a built-in class on the other side never fits.
        if (fc || tc)
            return fc && tc && derives(fc, tc) ? 1 : -1;
        if (isExceptionKind(from.cls) && isExceptionKind(to.cls))
            return to.cls.compare(QLatin1String("RuntimeException"), Qt::CaseInsensitive) == 0 ? 1 : 2;
        return -1;
    }
    if (from.k == TK::Array && to.k == TK::Array) {
        // Elements are not converted: an Integer array fits a Variant array of the same
        // dimensions, but not a Double array.
        if (from.dims != to.dims || !(from.elem == to.elem || to.elem == TK::Variant))
            return -1;
        // Arrays are shared, so their elements' classes must agree.
        if (to.elem == TK::Object && !to.cls.isEmpty() && !fw::sameText(from.cls, to.cls))
            return -1;
        return 1;
    }
    return -1;
}

ENodeP Compiler::convert(ENodeP e, const Type& to, int line, Err err) {
    // Refers into the node that e owns, so the branches test it before they move e away.
    const Type& from = e->type;
    if (from == to || to.k == TK::Void)
        return e;
    if (cost(from, to) < 0) {
        compileError(err, line, QStringLiteral("%1 to %2").arg(typeName(from), typeName(to)));
    }
    if (to.k == TK::Variant) {
        // A constant stays a constant as a Variant, its value being converted right here.
        if (e->isConst())
            return std::make_unique<Const>(Value::ofVariant(toVariant(static_cast<Const*>(e.get())->v)), to);
        return std::make_unique<ToVariant>(std::move(e));
    }
    if (const ClassInfo* tc = classOf(to); tc && (from.k == TK::Variant || from.k == TK::Object)) {
        const ClassInfo* fc = classOf(from);
        // A source known to derive from the target needs no class check and falls through to
        // Dynamic. The others, a Variant or a plain Object, are wrapped together with the runtime
        // class wanted.
        if (!(fc && derives(fc, tc)))
            return std::make_unique<ToScriptClass>(std::move(e), to, tc->rt);
    }
    if (from.k == TK::Variant || (from.k == TK::Object && to.k == TK::Object)
        || (from.k == TK::Array && to.k == TK::Array))
        return std::make_unique<Dynamic>(std::move(e), to);
    // Nil becomes the target type's initial value. Only arrays and objects get this far, as cost()
    // refused other targets and Variant was handled above.
    if (from.k == TK::Nil)
        return std::make_unique<Const>(Value::initial(to), to);
    if (to.k == TK::Currency || from.k == TK::Currency)
        return std::make_unique<Dynamic>(std::move(e), to);
    // Field initializers and array bounds rely on this folding, as they accept only constants: a
    // bound of 2.0 becomes the Integer constant 2.
    if (e->isConst()) {  // fold literal conversions
        Value v = convertValue(static_cast<Const*>(e.get())->v, to);
        return std::make_unique<Const>(v, to);
    }
    if (from.isInt() && to.isInt())
        return std::make_unique<IntWrap>(std::move(e), to.k);
    if (from.isInt() && to.isReal())
        return std::make_unique<IntToReal>(std::move(e), to.k);
    if (from.isReal() && to.isInt())
        return std::make_unique<RealToInt>(std::move(e), to.k);
    if (to.k == TK::Single)
        return std::make_unique<RealToSingle>(std::move(e));
    // Single to Double ends up here, after the cases above have taken the conversions that wrap,
    // truncate or lose precision.
    return std::make_unique<Retag>(std::move(e), to);
}

ENodeP Compiler::condition(const Expr& e) {
    ENodeP c = expr(e);
    // Only a Variant is converted; a number as a condition is an error, not a test against zero.
    if (c->type.k == TK::Variant)
        return convert(std::move(c), TK::Boolean, e.line);
    if (c->type.k != TK::Boolean)
        compileError(Err::TypeMismatch, e.line, QStringLiteral("a condition must be Boolean"));
    return c;
}

ENodeP Compiler::intExpr(const Expr& e, Err err) {
    ENodeP n = expr(e);
    // Cost never refuses these two, so err is left for types such as String. An integer of another
    // width is returned as it is, not widened.
    if (n->type.k == TK::Variant || n->type.isReal())
        return convert(std::move(n), TK::Integer, e.line);
    if (!n->type.isInt())
        compileError(err, e.line);
    return n;
}

} // namespace fw::script::compiler
