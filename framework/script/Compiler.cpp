// The compiler's driver: declarations first, then the main body, then
// every method's body; and the scopes of the names they declare.
#include "framework/script/Compiler.h"

#include "framework/script/Parser.h"

namespace fw::script::compiler {

using namespace nodes;

std::shared_ptr<Program> Compiler::run() {
    prog_ = std::make_shared<Program>();
    for (const auto& e : p_.enums)
        declareEnum(*e);
    declareClasses();
    // Signatures first, so methods can be called before their definition.
    for (const auto& m : p_.methods)
        declareMethod(*m, methods_[key(m->name)]);
    // The main body: its outermost variables are the script's globals.
    inMain_ = true;
    scopes_.clear();
    // This is the scope that block() leaves in place for the main body, so that it survives to be
    // copied below.
    scopes_.emplace_back();
    slotTypes_.clear();
    resultSlot_ = -1;
    loops_.clear();
    prog_->main = block(p_.main);
    // The copy has to be made before compileMethod clears scopes_. Only the outermost scope is
    // taken, so variables declared in nested blocks of the main body stay out of the methods'
    // reach.
    globalScope_ = scopes_.front();
    // Slots are indexes into this list, so hidden slots and nested variables need their entry too.
    for (const Type& t : slotTypes_)
        prog_->globalsInit.push_back(Value::initial(t));
    // From here on lookupVar falls back to globalScope_ and varNode makes Global nodes, so this
    // must precede the first method.
    inMain_ = false;
    for (auto& mi : methods_)
        for (auto& m : mi)
            compileMethod(m);
    for (auto& ci : classes_) {
        if (ci->isInterface)
            continue;
        // Member lookups depend on the current class, so it is set around the bodies and accessors
        // and cleared afterwards.
        curClass_ = ci.get();
        for (auto& list : ci->methods)
            for (auto& m : list)
                compileMethod(m);
        for (auto& m : ci->accessors)
            compileMethod(m);
        curClass_ = nullptr;
    }
    return prog_;
}

// --- scopes ---------------------------------------------------------------------
const Var* Compiler::lookupVar(const QString& name) const {
    // The search runs from the innermost scope outwards, so the nearest declaration wins. The main
    // body needs no fallback, as its globals are still in scopes_.
    for (auto s = scopes_.rbegin(); s != scopes_.rend(); ++s)
        if (const Var* v = s->vars.find(name))
            return v;
    if (!inMain_)
        return globalScope_.vars.find(name);
    return nullptr;
}

Var& Compiler::declare(const QString& name, const Type& t, int line) {
    // Only the innermost scope is checked, which allows hiding an outer variable.
    if (scopes_.back().vars.find(name))
        compileError(Err::DuplicateIdentifier, line, name);
    if (scalarTypeName(name))
        compileError(Err::ReservedName, line, name);
    Var v;
    v.name = name;
    v.type = t;
    // The slot is the next free index, and closing a scope never gives slots back, so variables in
    // sibling blocks don't share one.
    v.slot = int(slotTypes_.size());
    v.global = inMain_;
    slotTypes_.push_back(t);
    return scopes_.back().vars.add(v, name);
}

bool Compiler::scalarTypeName(const QString& n) {
    static const char* const names[] = {"integer", "double", "string", "boolean", "single", "variant", "color"};
    for (const char* s : names)
        if (n.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int Compiler::hiddenSlot(const Type& t) {
    // The slot has no name, so script code can't refer to it, but it is numbered along with the
    // declared variables.
    slotTypes_.push_back(t);
    return int(slotTypes_.size()) - 1;
}

std::unique_ptr<LNode> Compiler::varNode(const Var& v) {
    std::unique_ptr<LNode> n;
    // While the main body is compiled, its variables belong to the running frame and are Local;
    // the same variables seen from a method are Global.
    if (v.global && !inMain_)
        n = std::make_unique<Global>(v.slot, v.type);
    else
        n = std::make_unique<Local>(v.slot, v.type);
    n->readOnly = v.constant;
    return n;
}

void Compiler::compileMethod(MethodInfo& mi) {
    const ast::Method& m = *mi.ast;
    MethodDef* def = mi.def;
    current_ = def;
    scopes_.clear();
    scopes_.emplace_back();
    slotTypes_.clear();
    loops_.clear();
    // Parameters are declared first so that they occupy the slots from 0. An instance function
    // with two parameters has them in 0 and 1, Me in 2 and the result in 3, with its own variables
    // after that.
    for (size_t k = 0; k < m.params.size(); ++k) {
        const ast::Param& p = m.params[k];
        Type t = def->params[k].type;
        // The signature holds the element type of a ParamArray; inside the body the name is a
        // one-dimensional array.
        if (p.paramArray)
            t = Type::array(t, 1);
        declare(p.name, t, p.line);
    }
    // hiddenSlot() is called within the test, so the slot is reserved only for instance methods.
    // It must match the meSlot already set in the definition.
    if (def->cls && !def->shared && hiddenSlot(Type::object(def->cls->name)) != def->meSlot)
        qFatal("Me must follow the parameters of %s", qPrintable(def->name));
    resultSlot_ = m.isFunction ? hiddenSlot(def->result) : -1;
    def->resultSlot = resultSlot_;
    def->body = block(m.body);
    if (m.hasException) {
        def->hasHandler = true;
        scopes_.emplace_back();
        Type et = m.exceptionType.given() ? typeOf(m.exceptionType) : Type::object(QStringLiteral("RuntimeException"));
        if (!isException(et))
            compileError(Err::ExceptionRequired, m.line);
        def->handlerKind = m.exceptionType.given() ? et.cls : QString();
        // The handler gets a slot even when the exception has no variable name.
        def->handlerSlot = m.exceptionVar.isEmpty() ? hiddenSlot(et) : declare(m.exceptionVar, et, m.line).slot;
        def->handler = block(m.exceptionBody);
        scopes_.pop_back();
    }
    // This has to follow the body and the handler, since both may still add slots.
    for (const Type& t : slotTypes_)
        def->frameInit.push_back(Value::initial(t));
    // A frame with no slots counts as plain too.
    def->plainFrame = std::all_of(def->frameInit.begin(), def->frameInit.end(), [](const Value& v) { return Value::isPlain(v.t); });
    current_ = nullptr;
}

} // namespace fw::script::compiler

namespace fw::script {

std::shared_ptr<Program> compileProgram(const QString& source, const CommandTable* commands) {
    // The compiler works on references into the tree, so the tree is declared first and outlives
    // it.
    std::unique_ptr<ast::Program> tree = parse(source);
    compiler::Compiler c(*tree, commands);
    return c.run();
}

} // namespace fw::script
