// Declarations: enumerations, method signatures and interfaces.
#include <algorithm>
#include <unordered_set>

#include "framework/script/Compiler.h"

namespace fw::script::compiler {

using namespace nodes;

const Compiler::EnumInfo* Compiler::findEnum(const QString& name) const { return enums_.find(name); }

// An enumeration is its whole-number type with named constants.
void Compiler::declareEnum(const ast::Enum& e) {
    // The enumeration enters enums_ after its last member, so a second one of the same name is
    // caught here, and a member's value expression cannot yet find the one being declared.
    if (findEnum(e.name))
        compileError(Err::DuplicateIdentifier, e.line, e.name);
    EnumInfo info;
    info.name = e.name;
    info.base = TK::Integer;
    if (e.type.given()) {
        if (findEnum(e.type.name))
            compileError(Err::EnumOfEnum, e.type.line);
        if (e.type.dims)
            compileError(Err::EnumNotInteger, e.type.line);
        info.base = scalarType(e.type.name, e.type.line);
        if (!info.base.isInt())
            compileError(Err::EnumNotInteger, e.type.line);
    }
    // Members without a value count up from the one before: A, B = 5, C get 0, 5 and 6. Names are
    // checked for duplicates, values are not.
    std::int64_t next = 0;
    for (const ast::EnumMember& m : e.members) {
        if (info.members.find(m.name))
            compileError(Err::DuplicateIdentifier, m.line, m.name);
        std::int64_t v = next;
        if (m.value) {
            ENodeP x = expr(*m.value);
            if (!x->isConst())
                compileError(Err::ConstantExpected, m.line);
            if (!x->type.isInt())
                compileError(Err::EnumNotInteger, m.line);
            // The cast needs the isConst test above it, and reading v.i needs the integer test.
            v = static_cast<Const*>(x.get())->v.i;
        }
        v = wrapInt(v, info.base.k);
        info.members.add(v, m.name);
        // Counting goes on from the wrapped value, not from the one written. The sum is unsigned
        // because adding 1 to the largest signed 64-bit value would be undefined behaviour.
        next = std::int64_t(std::uint64_t(v) + 1);
    }
    // Copied first because info is moved from in the same call that needs its name.
    const QString name = info.name;
    enums_.add(std::move(info), name);
}

// --- methods --------------------------------------------------------------------
MethodDef* Compiler::declareMethod(const ast::Method& m, std::vector<MethodInfo>& list) {
    // Builds the signature only. `list` holds the overloads of one name, and def->defaults stays
    // parallel to def->params: a constant, the type's initial value for an optional parameter, or
    // null when there is neither.
    auto def = std::make_unique<MethodDef>();
    def->name = m.name;
    def->line = m.line;
    def->isFunction = m.isFunction;
    for (const ast::Param& p : m.params) {
        ParamInfo pi;
        pi.type = typeOf(p.type);
        pi.byRef = p.byRef;
        pi.paramArray = p.paramArray;
        def->params.push_back(pi);
        if (p.defaultValue) {
            ENodeP d = convert(expr(*p.defaultValue), pi.type, p.line, Err::IncompatibleParameters);
            // Tested after the conversion, so it is the value in the parameter's own type that has
            // to be constant.
            if (!d->isConst())
                compileError(Err::ConstantExpected, p.line);
            def->defaults.push_back(std::move(d));
        } else {
            def->defaults.push_back(p.optional ? std::make_unique<Const>(Value::initial(pi.type), pi.type) : nullptr);
        }
    }
    def->result = m.isFunction ? typeOf(m.result) : Type(TK::Void);
    // Overloads must differ in their parameter types. ByRef and the result don't count: F(Integer)
    // collides with F(ByRef Integer), also when one returns a Double, while F(Integer) and
    // F(String) can stand together.
    for (const MethodInfo& other : list) {
        bool same = other.def->params.size() == def->params.size();
        for (size_t k = 0; same && k < def->params.size(); ++k)
            same = other.def->params[k].type == def->params[k].type;
        if (same)
            compileError(Err::DuplicateMethod, m.line, m.name);
    }
    // prog_ owns the definition and the list just points to it. The pointer stays good when
    // prog_->methods grows, since the vector moves the owners and not the definitions.
    list.push_back({&m, def.get()});
    prog_->methods.push_back(std::move(def));
    return prog_->methods.back().get();
}

Compiler::ClassInfo* Compiler::findClass(const QString& name) const {
    const auto* c = classes_.find(name);
    return c ? c->get() : nullptr;
}

// Null also for an object type whose class is not a script class. member() relies on that to go on
// to its exception and array cases.
Compiler::ClassInfo* Compiler::classOf(const Type& t) const {
    return t.k == TK::Object && !t.cls.isEmpty() ? findClass(t.cls) : nullptr;
}

// A class derives from its parents and the interfaces it (or a parent)
// implements; an interface from those it aggregates.
bool Compiler::derives(const ClassInfo* c, const ClassInfo* base) {
    // A class counts as deriving from itself, and a null `c` gives false. For a class C
    // implementing J, where J aggregates I, derives(C, I) looks at C, J and then I. A loop among
    // interfaces could keep this recursion from ending, which is why aggregationCycle rejects
    // them.
    for (; c; c = c->parent) {
        if (c == base)
            return true;
        for (const ClassInfo* i : c->interfaces)
            if (derives(i, base))
                return true;
    }
    return false;
}

void Compiler::aggregationCycle(ClassInfo& ci) {
    if (ci.visit == 2)
        return;
    if (ci.visit == 1)
        compileError(Err::CyclicAggregation, ci.ast->line, ci.name);
    ci.visit = 1;
    for (ClassInfo* i : ci.interfaces)
        aggregationCycle(*i);
    ci.visit = 2;
}

// An interface's table: the methods of those it aggregates, then its own,
// each with a place (islot) in every implementing class's itable.
void Compiler::declareInterface(ClassInfo& ci) {
    ci.rt->isInterface = true;
    // An interface can be reached through several of the aggregated ones; its methods must enter
    // the table once. Their tables are read here, so they have to be filled before this one.
    std::unordered_set<const MethodDef*> aggregated;
    for (const ClassInfo* i : ci.interfaces)
        for (const MethodDef* d : i->vtable)
            if (aggregated.insert(d).second)
                ci.vtable.push(d);
    for (const auto& m : ci.ast->methods) {
        MethodDef* def = declareMethod(*m, ci.methods[key(m->name)]);
        def->cls = ci.rt;
        def->islot = interfaceSlots_++;
        def->vslot = int(ci.vtable.size());
        ci.vtable.push(def);
    }
    ci.rt->vtable = ci.vtable.list();
}

// Stricter than the duplicate test in declareMethod: the result, ByRef and ParamArray must agree
// too. Names are left to the callers.
bool Compiler::sameSignature(const MethodDef* a, const MethodDef* b) {
    if (a->params.size() != b->params.size() || a->result != b->result)
        return false;
    for (size_t j = 0; j < a->params.size(); ++j)
        if (a->params[j].type != b->params[j].type || a->params[j].byRef != b->params[j].byRef
            || a->params[j].paramArray != b->params[j].paramArray)
            return false;
    return true;
}

// Fills the class's itable: a method that names the interface method
// (Sub X() Implements I.M) or else the class's method of the same name
// and signature, its own or inherited. The class must implement every
// method of the interfaces it names, and of those they aggregate.
void Compiler::implementInterfaces(ClassInfo& ci) {
    // The itable is indexed by islot and holds the vslot of the implementing method, or -1. It
    // starts as a copy of the parent's, so the parent has to be done first, and its size assumes
    // that the interfaces have received their slots.
    ClassRt& rt = *ci.rt;
    if (ci.parent)
        rt.itable = ci.parent->rt->itable;
    rt.itable.resize(size_t(interfaceSlots_), -1);
    // What this class implements explicitly, by islot. It catches two methods claiming the same
    // slot and keeps the search by name below from overwriting an explicit choice.
    std::vector<const MethodDef*> named(size_t(interfaceSlots_), nullptr);
    for (const auto& m : ci.ast->methods) {
        if (m->implements.isEmpty())
            continue;
        const QString iname = m->implements.section(QLatin1Char('.'), 0, 0);
        const QString mname = m->implements.section(QLatin1Char('.'), 1);
        const ClassInfo* iface = findClass(iname);
        if (!iface || !iface->isInterface || !derives(&ci, iface))
            compileError(Err::ImplementsUnclaimedInterface, m->implementsLine, iname);
        const MethodDef* def = nullptr;
        // Overloads share one list, so the definition is found by its syntax node and not by name.
        // The class's methods must have been declared by now.
        for (const MethodInfo& mi : ci.methods[key(m->name)])
            if (mi.ast == m.get())
                def = mi.def;
        const MethodDef* target = nullptr;
        // Kept apart from `target` to tell an unknown name from a known name with another
        // signature.
        bool nameFound = false;
        for (const MethodDef* d : iface->vtable) {
            if (!fw::sameText(d->name, mname))
                continue;
            nameFound = true;
            if (sameSignature(d, def))
                target = d;
        }
        if (!nameFound)
            compileError(Err::NoSuchInterfaceMethod, m->implementsLine, m->implements);
        if (!target)
            compileError(Err::IncompatibleParameters, m->implementsLine, m->implements);
        if (named[size_t(target->islot)])
            compileError(Err::AmbiguousImplementation, m->line, m->implements);
        named[size_t(target->islot)] = def;
        rt.itable[size_t(target->islot)] = def->vslot;
    }
    // Goes through the interfaces this class names itself; those of a parent came with the copied
    // itable. Aggregated methods are already in each interface's table. An explicit implementation
    // comes first, then a method of the same name and signature, then the parent's entry.
    for (size_t n = 0; n < ci.interfaces.size(); ++n) {
        for (const MethodDef* d : ci.interfaces[n]->vtable) {
            if (named[size_t(d->islot)])
                continue;
            int slot = -1;
            for (size_t k : ci.vtable.named(d->name))
                if (!ci.vtable[k]->isEvent && sameSignature(ci.vtable[k], d)) {
                    slot = int(k);
                    break;
                }
            if (slot < 0)
                slot = rt.itable[size_t(d->islot)];  // a parent's explicit implementation
            if (slot < 0)
                compileError(Err::InterfaceNotImplemented, ci.interfaceLines[n], QStringLiteral("%1.%2").arg(ci.interfaces[n]->name, d->name));
            rt.itable[size_t(d->islot)] = slot;
        }
    }
}

} // namespace fw::script::compiler
