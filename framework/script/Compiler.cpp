// The binder: resolves names, checks types, picks overloads and builds the
// tree of typed nodes. Stops at the first compile error.
#include <algorithm>

#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>

#include "framework/script/CompileError.h"
#include "framework/script/Parser.h"
#include "framework/script/Statements.h"

namespace fw::script {

using namespace nodes;
using ast::Expr;
using ast::Stmt;

namespace {

struct Var {
    QString name;
    Type type;
    int slot = -1;
    bool global = false;
    bool constant = false;
    Value constValue;
    // A field's class and who may use it.
    const ClassRt* owner = nullptr;
    ast::Access access = ast::Access::Public;
};

struct Scope {
    std::vector<Var> vars;
};

struct MethodInfo {
    const ast::Method* ast = nullptr;
    MethodDef* def = nullptr;
};

// Special built-ins that need the compiler's help (generic element types,
// run-time events).
enum class Special { None, Print, Input, UBound, Array, Microseconds, Ticks, Rnd, EndOfLine };

class Compiler {
public:
    Compiler(const ast::Program& p, const CommandTable* cmds) : p_(p), cmds_(cmds) {}

    std::shared_ptr<Program> run() {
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
        scopes_.emplace_back();
        slotTypes_.clear();
        resultSlot_ = -1;
        loops_.clear();
        prog_->main = block(p_.main);
        globalScope_ = scopes_.front();
        for (const Type& t : slotTypes_)
            prog_->globalsInit.push_back(Value::initial(t));
        inMain_ = false;
        for (auto& mi : methods_)
            for (auto& m : mi)
                compileMethod(m);
        for (auto& ci : classes_) {
            if (ci->isInterface)
                continue;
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

private:
    const ast::Program& p_;
    const CommandTable* cmds_;
    std::shared_ptr<Program> prog_;
    QHash<QString, std::vector<MethodInfo>> methods_;
    bool inMain_ = false;
    std::vector<Scope> scopes_;
    Scope globalScope_;
    std::vector<Type> slotTypes_;
    int resultSlot_ = -1;
    MethodDef* current_ = nullptr;
    std::vector<QString> loops_;
    struct EnumInfo {
        QString name;
        Type base;
        std::vector<std::pair<QString, std::int64_t>> members;
    };
    std::vector<EnumInfo> enums_;

    static QString key(const QString& s) { return s.toLower(); }

    const EnumInfo* findEnum(const QString& name) const {
        for (const EnumInfo& e : enums_)
            if (fw::sameText(e.name, name))
                return &e;
        return nullptr;
    }

    // An enumeration is its whole-number type with named constants.
    void declareEnum(const ast::Enum& e) {
        if (findEnum(e.name))
            compileError(22, e.line, e.name);
        EnumInfo info;
        info.name = e.name;
        info.base = TK::Integer;
        if (e.type.given()) {
            if (findEnum(e.type.name))
                compileError(114, e.type.line);
            if (e.type.dims)
                compileError(113, e.type.line);
            info.base = scalarType(e.type.name, e.type.line);
            if (!info.base.isInt())
                compileError(113, e.type.line);
        }
        std::int64_t next = 0;
        for (const ast::EnumMember& m : e.members) {
            for (const auto& other : info.members)
                if (fw::sameText(other.first, m.name))
                    compileError(22, m.line, m.name);
            std::int64_t v = next;
            if (m.value) {
                ENodeP x = expr(*m.value);
                if (!x->isConst())
                    compileError(126, m.line);
                if (!x->type.isInt())
                    compileError(113, m.line);
                v = static_cast<Const*>(x.get())->v.i;
            }
            v = wrapInt(v, info.base.k);
            info.members.emplace_back(m.name, v);
            next = std::int64_t(std::uint64_t(v) + 1);
        }
        enums_.push_back(std::move(info));
    }

    // --- types ----------------------------------------------------------------------
    Type scalarType(const QString& name, int line) {
        if (const EnumInfo* e = findEnum(name))
            return e->base;
        if (findClass(name))
            return Type::object(name);
        struct N {
            const char* n;
            TK k;
        };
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
        if (isExceptionKind(name) || name.compare(QLatin1String("Exception"), Qt::CaseInsensitive) == 0)
            return Type::object(name.compare(QLatin1String("Exception"), Qt::CaseInsensitive) == 0
                                    ? QStringLiteral("RuntimeException") : name);
        if ((cmds_ && cmds_->hasClass(name)) || fw::sameText(name, QStringLiteral("Dictionary")))
            return Type::object(name);
        if (name.compare(QLatin1String("ptr"), Qt::CaseInsensitive) == 0)
            compileError(133, line);
        compileError(11, line, name);
    }
    Type typeOf(const ast::TypeRef& t) {
        Type s = scalarType(t.name, t.line);
        if (t.dims > 3)
            compileError(1, t.line, QStringLiteral("arrays have at most 3 dimensions"));
        return t.dims ? Type::array(s, t.dims) : s;
    }
    static bool isException(const Type& t) { return t.k == TK::Object && isExceptionKind(t.cls); }

    // Cost of an implicit conversion, or -1 when there is none.
    int cost(const Type& from, const Type& to) const {
        if (from == to)
            return 0;
        if (to.k == TK::Variant)
            return from.k == TK::Void ? -1 : 3;
        if (from.k == TK::Variant)
            return (to.k == TK::Void) ? -1 : 4;
        if (from.k == TK::Nil)
            return (to.k == TK::Array || to.k == TK::Object) ? 1 : -1;
        if (from.isNumeric() && to.isNumeric()) {
            if (from.isInt() && (to.isInt() || to.isReal() || to.k == TK::Currency))
                return (to.k == TK::Integer || to.isReal() || to.k == TK::Currency) ? 1 : 2;
            if (from.k == TK::Single && to.k == TK::Double)
                return 1;
            return 2;  // narrowing: Double → Integer truncates
        }
        if (from.k == TK::Object && to.k == TK::Object) {
            if (to.cls.isEmpty() || from.cls.isEmpty())
                return 2;
            const ClassInfo* fc = findClass(from.cls);
            const ClassInfo* tc = findClass(to.cls);
            if (fc || tc)
                return fc && tc && derives(fc, tc) ? 1 : -1;
            if (isExceptionKind(from.cls) && isExceptionKind(to.cls))
                return to.cls.compare(QLatin1String("RuntimeException"), Qt::CaseInsensitive) == 0 ? 1 : 2;
            return -1;
        }
        if (from.k == TK::Array && to.k == TK::Array) {
            if (from.dims != to.dims || !(from.elem == to.elem || to.elem == TK::Variant))
                return -1;
            // Arrays are shared, so their elements' classes must agree.
            if (to.elem == TK::Object && !to.cls.isEmpty() && !fw::sameText(from.cls, to.cls))
                return -1;
            return 1;
        }
        return -1;
    }

    ENodeP convert(ENodeP e, const Type& to, int line, int err = 10) {
        const Type& from = e->type;
        if (from == to || to.k == TK::Void)
            return e;
        if (cost(from, to) < 0) {
            compileError(err, line, QStringLiteral("%1 to %2").arg(typeName(from), typeName(to)));
        }
        if (to.k == TK::Variant) {
            if (e->isConst())
                return std::make_unique<Const>(Value::ofVariant(toVariant(static_cast<Const*>(e.get())->v)), to);
            return std::make_unique<ToVariant>(std::move(e));
        }
        if (const ClassInfo* tc = classOf(to); tc && (from.k == TK::Variant || from.k == TK::Object)) {
            const ClassInfo* fc = classOf(from);
            if (!(fc && derives(fc, tc)))
                return std::make_unique<ToScriptClass>(std::move(e), to, tc->rt);
        }
        if (from.k == TK::Variant || (from.k == TK::Object && to.k == TK::Object)
            || (from.k == TK::Array && to.k == TK::Array))
            return std::make_unique<Dynamic>(std::move(e), to);
        if (from.k == TK::Nil)
            return std::make_unique<Const>(Value::initial(to), to);
        if (to.k == TK::Currency || from.k == TK::Currency)
            return std::make_unique<Dynamic>(std::move(e), to);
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
        return std::make_unique<Retag>(std::move(e), to);
    }

    // --- scopes ---------------------------------------------------------------------
    const Var* lookupVar(const QString& name) const {
        for (auto s = scopes_.rbegin(); s != scopes_.rend(); ++s)
            for (const Var& v : s->vars)
                if (v.name.compare(name, Qt::CaseInsensitive) == 0)
                    return &v;
        if (!inMain_)
            for (const Var& v : globalScope_.vars)
                if (v.name.compare(name, Qt::CaseInsensitive) == 0)
                    return &v;
        return nullptr;
    }
    Var& declare(const QString& name, const Type& t, int line) {
        for (const Var& v : scopes_.back().vars)
            if (v.name.compare(name, Qt::CaseInsensitive) == 0)
                compileError(22, line, name);
        if (scalarTypeName(name))
            compileError(62, line, name);
        Var v;
        v.name = name;
        v.type = t;
        v.slot = int(slotTypes_.size());
        v.global = inMain_;
        slotTypes_.push_back(t);
        scopes_.back().vars.push_back(v);
        return scopes_.back().vars.back();
    }
    static bool scalarTypeName(const QString& n) {
        static const char* const names[] = {"integer", "double", "string", "boolean", "single", "variant", "color"};
        for (const char* s : names)
            if (n.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    int hiddenSlot(const Type& t) {
        slotTypes_.push_back(t);
        return int(slotTypes_.size()) - 1;
    }
    std::unique_ptr<LNode> varNode(const Var& v) {
        std::unique_ptr<LNode> n;
        if (v.global && !inMain_)
            n = std::make_unique<Global>(v.slot, v.type);
        else
            n = std::make_unique<Local>(v.slot, v.type);
        n->readOnly = v.constant;
        return n;
    }
    std::unique_ptr<LNode> slotNode(int slot, const Type& t) { return std::make_unique<Local>(slot, t); }

    // --- methods --------------------------------------------------------------------
    MethodDef* declareMethod(const ast::Method& m, std::vector<MethodInfo>& list) {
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
                ENodeP d = convert(expr(*p.defaultValue), pi.type, p.line, 9);
                if (!d->isConst())
                    compileError(126, p.line);
                def->defaults.push_back(std::move(d));
            } else {
                def->defaults.push_back(p.optional ? std::make_unique<Const>(Value::initial(pi.type), pi.type) : nullptr);
            }
        }
        def->result = m.isFunction ? typeOf(m.result) : Type(TK::Void);
        for (const MethodInfo& other : list) {
            bool same = other.def->params.size() == def->params.size();
            for (size_t k = 0; same && k < def->params.size(); ++k)
                same = other.def->params[k].type == def->params[k].type;
            if (same)
                compileError(93, m.line, m.name);
        }
        list.push_back({&m, def.get()});
        prog_->methods.push_back(std::move(def));
        return prog_->methods.back().get();
    }

    // --- script classes ---------------------------------------------------------------
    struct Candidate {
        const std::vector<ParamInfo>* params;
        const std::vector<std::unique_ptr<ENode>>* defaults;  // script methods only
        Type result;
        const MethodDef* method = nullptr;
        const Command* command = nullptr;
        bool builtin = false;
    };
    struct ClassInfo {
        const ast::ClassDecl* ast = nullptr;
        QString name;
        ClassInfo* parent = nullptr;
        ClassRt* rt = nullptr;
        std::vector<Var> fields;  // inherited ones first; slot = place in the object
        std::vector<Var> sharedFields;  // its own; slot = place in the run's shared values
        QHash<QString, std::vector<MethodInfo>> methods;  // its own, by lower-case name (shared ones too)
        std::vector<const MethodDef*> vtable;
        struct Prop {
            QString name;
            int line = 0;
            Type type;
            bool shared = false;
            const ClassRt* owner = nullptr;
            ast::Access access = ast::Access::Public;
            const MethodDef* get = nullptr;
            const MethodDef* set = nullptr;
        };
        std::vector<Prop> props;           // its own computed properties
        std::vector<MethodInfo> accessors;  // their Get and Set, to compile
        bool declared = false;
        bool isInterface = false;
        std::vector<ClassInfo*> interfaces;  // it implements (an interface: aggregates)
        std::vector<int> interfaceLines;     // where each is named
        int visit = 0;                       // aggregation cycle search: 1 on the path, 2 done
    };
    int interfaceSlots_ = 0;  // interface methods declared so far
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    ClassInfo* curClass_ = nullptr;

    ClassInfo* findClass(const QString& name) const {
        for (const auto& c : classes_)
            if (fw::sameText(c->name, name))
                return c.get();
        return nullptr;
    }
    ClassInfo* classOf(const Type& t) const {
        return t.k == TK::Object && !t.cls.isEmpty() ? findClass(t.cls) : nullptr;
    }
    // A class derives from its parents and the interfaces it (or a parent)
    // implements; an interface from those it aggregates.
    static bool derives(const ClassInfo* c, const ClassInfo* base) {
        for (; c; c = c->parent) {
            if (c == base)
                return true;
            for (const ClassInfo* i : c->interfaces)
                if (derives(i, base))
                    return true;
        }
        return false;
    }
    void aggregationCycle(ClassInfo& ci) {
        if (ci.visit == 2)
            return;
        if (ci.visit == 1)
            compileError(140, ci.ast->line, ci.name);
        ci.visit = 1;
        for (ClassInfo* i : ci.interfaces)
            aggregationCycle(*i);
        ci.visit = 2;
    }

    void declareClasses() {
        for (const auto& c : p_.classes) {
            if (findClass(c->name) || findEnum(c->name))
                compileError(22, c->line, c->name);
            auto ci = std::make_unique<ClassInfo>();
            ci->ast = c.get();
            ci->name = c->name;
            ci->isInterface = c->isInterface;
            classes_.push_back(std::move(ci));
        }
        for (const auto& ci : classes_) {
            for (const ast::NameRef& n : ci->ast->interfaces) {
                ClassInfo* i = findClass(n.name);
                if (!i)
                    compileError(11, n.line, n.name);
                if (!i->isInterface)
                    compileError(27, n.line, n.name);
                ci->interfaces.push_back(i);
                ci->interfaceLines.push_back(n.line);
            }
        }
        for (const auto& ci : classes_)
            aggregationCycle(*ci);
        for (const auto& ci : classes_) {
            const ast::ClassDecl& c = *ci->ast;
            if (c.parent.isEmpty())
                continue;
            if (fw::sameText(c.parent, c.name))
                compileError(69, c.parentLine);
            ci->parent = findClass(c.parent);
            if (!ci->parent || ci->parent->isInterface)
                compileError(28, c.parentLine, c.parent);
        }
        for (const auto& ci : classes_) {
            size_t n = 0;
            for (const ClassInfo* p = ci->parent; p; p = p->parent)
                if (++n > classes_.size())
                    compileError(69, ci->ast->parentLine);
        }
        for (const auto& ci : classes_)
            declareClass(*ci);
    }

    void declareClass(ClassInfo& ci) {
        if (ci.declared)
            return;
        if (ci.parent)
            declareClass(*ci.parent);
        for (ClassInfo* i : ci.interfaces)
            declareClass(*i);
        ci.declared = true;
        auto rt = std::make_unique<ClassRt>();
        ci.rt = rt.get();
        rt->name = ci.name;
        for (const ClassInfo* i : ci.interfaces)
            rt->interfaces.push_back(i->rt);
        if (ci.isInterface) {
            declareInterface(ci);
            prog_->classes.push_back(std::move(rt));
            return;
        }
        if (ci.parent) {
            rt->parent = ci.parent->rt;
            ci.fields = ci.parent->fields;
            rt->fieldInit = ci.parent->rt->fieldInit;
            rt->arrays = ci.parent->rt->arrays;
            ci.vtable = ci.parent->vtable;
        }
        for (const auto& st : ci.ast->fields) {
            if (st->kind == Stmt::If)  // several declarations on one line
                for (const auto& d : st->blocks[0])
                    fieldDecl(ci, *d);
            else
                fieldDecl(ci, *st);
        }
        for (const auto& m : ci.ast->methods) {
            MethodDef* def = declareMethod(*m, ci.methods[key(m->name)]);
            def->cls = ci.rt;
            def->access = m->access;
            def->meSlot = int(def->params.size());
            if (m->shared) {
                if (!m->handles.isEmpty())
                    compileError(1, m->line, QStringLiteral("an event handler belongs to an object"));
                def->shared = true;
                def->meSlot = -1;
                continue;
            }
            if (m->isEvent) {
                for (const MethodDef* o : ci.vtable)
                    if (o->isEvent && fw::sameText(o->eventName, m->name))
                        compileError(22, m->line, m->name);
                def->isEvent = true;
                def->eventName = m->name;
                def->vslot = int(ci.vtable.size());
                ci.vtable.push_back(def);
                continue;
            }
            if (!m->handles.isEmpty()) {
                handler(ci, *m, def);
                continue;
            }
            int slot = -1;
            for (size_t k = 0; k < ci.vtable.size() && slot < 0; ++k) {
                const MethodDef* o = ci.vtable[k];
                if (o->isEvent || !fw::sameText(o->name, def->name) || o->params.size() != def->params.size())
                    continue;
                bool same = true;
                for (size_t j = 0; same && j < def->params.size(); ++j)
                    same = o->params[j].type == def->params[j].type && o->params[j].byRef == def->params[j].byRef;
                if (!same)
                    continue;
                if (o->result != def->result)
                    compileError(93, m->line, m->name);
                slot = int(k);
            }
            if (slot < 0) {
                slot = int(ci.vtable.size());
                ci.vtable.push_back(def);
            } else {
                ci.vtable[size_t(slot)] = def;
            }
            def->vslot = slot;
        }
        for (const auto& pr : ci.ast->properties)
            propertyDecl(ci, *pr);
        memberClashes(ci);
        implementInterfaces(ci);
        rt->vtable = ci.vtable;
        prog_->classes.push_back(std::move(rt));
    }

    // An interface's table: the methods of those it aggregates, then its own,
    // each with a place (islot) in every implementing class's itable.
    void declareInterface(ClassInfo& ci) {
        ci.rt->isInterface = true;
        for (const ClassInfo* i : ci.interfaces)
            for (const MethodDef* d : i->vtable)
                if (std::find(ci.vtable.begin(), ci.vtable.end(), d) == ci.vtable.end())
                    ci.vtable.push_back(d);
        for (const auto& m : ci.ast->methods) {
            MethodDef* def = declareMethod(*m, ci.methods[key(m->name)]);
            def->cls = ci.rt;
            def->islot = interfaceSlots_++;
            def->vslot = int(ci.vtable.size());
            ci.vtable.push_back(def);
        }
        ci.rt->vtable = ci.vtable;
    }

    static bool sameSignature(const MethodDef* a, const MethodDef* b) {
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
    void implementInterfaces(ClassInfo& ci) {
        ClassRt& rt = *ci.rt;
        if (ci.parent)
            rt.itable = ci.parent->rt->itable;
        rt.itable.resize(size_t(interfaceSlots_), -1);
        std::vector<const MethodDef*> named(size_t(interfaceSlots_), nullptr);
        for (const auto& m : ci.ast->methods) {
            if (m->implements.isEmpty())
                continue;
            const QString iname = m->implements.section(QLatin1Char('.'), 0, 0);
            const QString mname = m->implements.section(QLatin1Char('.'), 1);
            const ClassInfo* iface = findClass(iname);
            if (!iface || !iface->isInterface || !derives(&ci, iface))
                compileError(137, m->implementsLine, iname);
            const MethodDef* def = nullptr;
            for (const MethodInfo& mi : ci.methods[key(m->name)])
                if (mi.ast == m.get())
                    def = mi.def;
            const MethodDef* target = nullptr;
            bool nameFound = false;
            for (const MethodDef* d : iface->vtable) {
                if (!fw::sameText(d->name, mname))
                    continue;
                nameFound = true;
                if (sameSignature(d, def))
                    target = d;
            }
            if (!nameFound)
                compileError(138, m->implementsLine, m->implements);
            if (!target)
                compileError(9, m->implementsLine, m->implements);
            if (named[size_t(target->islot)])
                compileError(136, m->line, m->implements);
            named[size_t(target->islot)] = def;
            rt.itable[size_t(target->islot)] = def->vslot;
        }
        for (size_t n = 0; n < ci.interfaces.size(); ++n) {
            for (const MethodDef* d : ci.interfaces[n]->vtable) {
                if (named[size_t(d->islot)])
                    continue;
                int slot = -1;
                for (size_t k = 0; k < ci.vtable.size() && slot < 0; ++k)
                    if (!ci.vtable[k]->isEvent && fw::sameText(ci.vtable[k]->name, d->name)
                        && sameSignature(ci.vtable[k], d))
                        slot = int(k);
                if (slot < 0)
                    slot = rt.itable[size_t(d->islot)];  // a parent's explicit implementation
                if (slot < 0)
                    compileError(29, ci.interfaceLines[n], QStringLiteral("%1.%2").arg(ci.interfaces[n]->name, d->name));
                rt.itable[size_t(d->islot)] = slot;
            }
        }
    }

    // Sub X(…) Handles E: fills the slot of an event a parent class declared.
    void handler(ClassInfo& ci, const ast::Method& m, MethodDef* def) {
        for (size_t k = 0; k < ci.vtable.size(); ++k) {
            const MethodDef* o = ci.vtable[k];
            if (!o->isEvent || !fw::sameText(o->eventName, m.handles) || o->cls == ci.rt)
                continue;
            bool same = o->params.size() == def->params.size();
            for (size_t j = 0; same && j < def->params.size(); ++j)
                same = o->params[j].type == def->params[j].type && o->params[j].byRef == def->params[j].byRef;
            if (!same)
                compileError(9, m.line, m.handles);
            if (o->result != def->result)
                compileError(93, m.line, m.name);
            def->isEvent = true;
            def->eventName = o->eventName;
            def->vslot = int(k);
            ci.vtable[k] = def;
            return;
        }
        compileError(11, m.handlesLine, m.handles);
    }

    // Property Name As T with its Get and Set.
    void propertyDecl(ClassInfo& ci, const ast::Property& p) {
        if (findFieldIn(&ci, p.name) || findSharedIn(&ci, p.name) || findPropIn(&ci, p.name))
            compileError(128, p.line, p.name);
        ClassInfo::Prop pi;
        pi.name = p.name;
        pi.line = p.line;
        pi.type = typeOf(p.type);
        pi.shared = p.shared;
        pi.owner = ci.rt;
        pi.access = p.access;
        auto accessor = [&](const ast::Method& m) {
            std::vector<MethodInfo> own;
            MethodDef* def = declareMethod(m, own);
            def->cls = ci.rt;
            def->accessor = true;
            def->shared = p.shared;
            def->meSlot = p.shared ? -1 : int(def->params.size());
            ci.accessors.push_back(own.front());
            return def;
        };
        if (p.get)
            pi.get = accessor(*p.get);
        if (p.set) {
            pi.set = accessor(*p.set);
            if (pi.set->params.size() != 1 || pi.set->params[0].type != pi.type || pi.set->params[0].byRef
                || pi.set->params[0].paramArray)
                compileError(9, p.set->line, p.name);
        }
        ci.props.push_back(pi);
    }

    // A field or property may not share its name with a method or an event.
    void memberClashes(const ClassInfo& ci) {
        auto check = [&](const QString& name, int line) {
            for (const ClassInfo* c = &ci; c; c = c->parent) {
                for (const MethodDef* d : c->vtable)
                    if (d->isEvent && fw::sameText(d->eventName, name))
                        compileError(58, line, name);
                if (c->methods.contains(key(name)))
                    compileError(57, line, name);
            }
        };
        for (const auto& st : ci.ast->fields) {
            if (st->kind == Stmt::If)
                for (const auto& d : st->blocks[0])
                    for (const ast::DimName& dn : d->names)
                        check(dn.name, dn.line);
            else
                for (const ast::DimName& dn : st->names)
                    check(dn.name, dn.line);
        }
        for (const auto& p : ci.ast->properties)
            check(p->name, p->line);
    }

    static const Var* findFieldIn(const ClassInfo* ci, const QString& name) {
        if (ci)
            for (const Var& f : ci->fields)
                if (fw::sameText(f.name, name))
                    return &f;
        return nullptr;
    }
    static const Var* findSharedIn(const ClassInfo* ci, const QString& name) {
        for (; ci; ci = ci->parent)
            for (const Var& f : ci->sharedFields)
                if (fw::sameText(f.name, name))
                    return &f;
        return nullptr;
    }
    static const ClassInfo::Prop* findPropIn(const ClassInfo* ci, const QString& name) {
        for (; ci; ci = ci->parent)
            for (const ClassInfo::Prop& p : ci->props)
                if (fw::sameText(p.name, name))
                    return &p;
        return nullptr;
    }
    // The shared methods of a name in the class and its parents.
    std::vector<Candidate> sharedCands(const ClassInfo* ci, const QString& name) const {
        std::vector<Candidate> out;
        for (; ci; ci = ci->parent) {
            auto it = ci->methods.find(key(name));
            if (it != ci->methods.end())
                for (const MethodInfo& mi : it.value())
                    if (mi.def->shared)
                        out.push_back({&mi.def->params, &mi.def->defaults, mi.def->result, mi.def, nullptr, false});
        }
        return out;
    }
    // The instance methods of a name that calls see (events are raised, not called).
    static std::vector<Candidate> instanceCands(const ClassInfo& ci, const QString& name) {
        std::vector<Candidate> out;
        for (const MethodDef* d : ci.vtable)
            if (!d->isEvent && fw::sameText(d->name, name))
                out.push_back({&d->params, &d->defaults, d->result, d, nullptr, false});
        return out;
    }

    // A field: Dim name As Type [= constant], or Dim name(bounds) As Type.
    void fieldDecl(ClassInfo& ci, const Stmt& s) {
        if (s.kind != Stmt::Dim)
            compileError(1, s.line, QStringLiteral("a field, a method or End Class expected"));
        if (s.asNew)
            compileError(126, s.line);
        for (const ast::DimName& dn : s.names) {
            if (findFieldIn(&ci, dn.name) || findSharedIn(&ci, dn.name))
                compileError(128, dn.line, dn.name);
            ENodeP init = s.init ? expr(*s.init) : nullptr;
            Type t = s.type.given() ? typeOf(s.type) : init ? init->type : Type();
            if (t.k == TK::Void || t.k == TK::Nil)
                compileError(1, s.line, QStringLiteral("a field needs a type"));
            Value v;
            if (dn.dims) {
                if (dn.dims > 3)
                    compileError(1, dn.line, QStringLiteral("arrays have at most 3 dimensions"));
                ClassRt::ArrayField a{int(s.shared ? prog_->sharedInit.size() : ci.fields.size()), t, dn.dims, {-1, -1, -1}};
                for (size_t k = 0; k < dn.bounds.size(); ++k) {
                    ENodeP b = intExpr(*dn.bounds[k], 14);
                    if (!b->isConst())
                        compileError(48, dn.line);
                    a.ub[k] = static_cast<Const*>(b.get())->v.i;
                }
                t = Type::array(t, dn.dims);
                (s.shared ? prog_->sharedArrays : ci.rt->arrays).push_back(a);
                v = Value::initial(t);
            } else if (init) {
                ENodeP c = convert(std::move(init), t, s.line);
                if (!c->isConst())
                    compileError(126, s.line);
                v = static_cast<Const*>(c.get())->v;
            } else {
                v = Value::initial(t);
            }
            Var f;
            f.name = dn.name;
            f.type = t;
            f.owner = ci.rt;
            f.access = s.access;
            if (s.shared) {
                f.slot = int(prog_->sharedInit.size());
                ci.sharedFields.push_back(f);
                prog_->sharedInit.push_back(v);
                continue;
            }
            f.slot = int(ci.fields.size());
            ci.fields.push_back(f);
            ci.rt->fieldInit.push_back(v);
        }
    }

    const Var* findField(const QString& name) const {
        if (!curClass_ || !current_)
            return nullptr;
        return findFieldIn(curClass_, name);
    }
    bool inClass() const { return curClass_ && current_; }
    bool inShared() const { return inClass() && current_->shared; }
    // A Private member is the class's own; a Protected one its subclasses'
    // too. Anywhere else it is error `err` (53 a field or property, 54 a
    // method, 109 a constructor).
    void checkAccess(ast::Access access, const ClassRt* owner, int err, int line, const QString& name) const {
        if (access == ast::Access::Public)
            return;
        if (inClass()) {
            if (curClass_->rt == owner)
                return;
            if (access == ast::Access::Protected)
                for (const ClassInfo* c = curClass_->parent; c; c = c->parent)
                    if (c->rt == owner)
                        return;
        }
        compileError(err, line, name);
    }
    const Var* usable(const Var* v, int line) const {
        if (v)
            checkAccess(v->access, v->owner, 53, line, v->name);
        return v;
    }
    const ClassInfo::Prop* usable(const ClassInfo::Prop* p, int line) const {
        if (p)
            checkAccess(p->access, p->owner, 53, line, p->name);
        return p;
    }
    void usable(const MethodDef* m, int line) const {
        const bool ctor = fw::sameText(m->name, QStringLiteral("Constructor"));
        checkAccess(m->access, m->cls, ctor ? 109 : 54, line, m->name);
    }
    // Me, for a use that needs the object: in a shared method or accessor that
    // is the error `sharedErr` (for a field; +1 for a method).
    ENodeP meNode(int sharedErr = 105) {
        if (inShared()) {
            if (sharedErr == 105 || sharedErr == 106)
                compileError(current_->accessor ? sharedErr + 2 : sharedErr, line_);
            compileError(sharedErr, line_);
        }
        auto n = std::make_unique<Local>(current_->meSlot, Type::object(curClass_->name));
        n->readOnly = true;
        return n;
    }
    int line_ = 0;  // the line of the expression being bound
    // A call of a method found in a class: through `obj` (the object's own
    // version runs when `virt`), or without an object when it is shared.
    ENodeP methodCall(const QString& name, std::vector<Candidate>& cands, ENodeP obj, bool virt,
                      const std::vector<const Expr*>& args, int line, bool statement) {
        ENodeP r = resolve(name, cands, args, line, statement);
        line_ = line;
        auto* cm = static_cast<CallMethod*>(r.get());
        usable(cm->m, line);
        if (!cm->m->shared) {
            cm->self = obj ? std::move(obj) : meNode(106);
            cm->virt = virt;
        }
        return r;
    }
    ENodeP propGet(const ClassInfo::Prop& p, ENodeP obj, int line) {
        line_ = line;
        if (!p.get)
            compileError(71, line, p.name);
        auto n = std::make_unique<CallMethod>();
        n->m = p.get;
        n->type = p.type;
        if (!p.shared)
            n->self = obj ? std::move(obj) : meNode(105);
        return n;
    }
    ENodeP propSet(const ClassInfo::Prop& p, ENodeP obj, ENodeP value, int line) {
        line_ = line;
        if (!p.set)
            compileError(70, line, p.name);
        auto n = std::make_unique<CallMethod>();
        n->m = p.set;
        n->type = TK::Void;
        if (!p.shared)
            n->self = obj ? std::move(obj) : meNode(105);
        n->args.push_back(convert(std::move(value), p.set->params[0].type, line));
        n->refs.push_back(nullptr);
        return n;
    }
    // Me's parent class for Super.Member.
    const ClassInfo* superClass(int line) {
        if (!inClass())
            compileError(41, line);
        if (!curClass_->parent)
            compileError(42, line);
        return curClass_->parent;
    }
    static bool isSuper(const Expr& e) { return e.kind == Expr::Self && e.text == QLatin1String("super"); }
    static bool isMe(const Expr& e) { return e.kind == Expr::Self && e.text != QLatin1String("super"); }
    // Cls.Member, Super.Member or obj.Member of a script class; `obj` is null
    // for Cls. and Super. (Super uses Me and calls the parent's own version).
    ENodeP classMember(const ClassInfo& ci, ENodeP obj, bool viaSuper, const QString& name,
                       const std::vector<const Expr*>* args, int line, bool statement) {
        const bool viaClass = !obj && !viaSuper;
        if (const Var* f = usable(findFieldIn(&ci, name), line)) {
            if (viaClass)
                compileError(inShared() ? 105 : 11, line, name);
            line_ = line;
            ENodeP n = fieldNode(obj ? std::move(obj) : meNode(105), *f);
            return args ? elementOf(std::move(n), *args, line) : std::move(n);
        }
        if (const Var* f = usable(findSharedIn(&ci, name), line)) {
            ENodeP n = std::make_unique<SharedField>(f->slot, f->type);
            return args ? elementOf(std::move(n), *args, line) : std::move(n);
        }
        if (const ClassInfo::Prop* p = usable(findPropIn(&ci, name), line)) {
            if (viaClass && !p->shared)
                compileError(inShared() ? 105 : 11, line, name);
            ENodeP n = propGet(*p, std::move(obj), line);
            return args ? elementOf(std::move(n), *args, line) : std::move(n);
        }
        const std::vector<const Expr*> none;
        std::vector<Candidate> cands = instanceCands(ci, name);
        if (!cands.empty()) {
            if (viaClass)
                compileError(inShared() ? 106 : 11, line, name);
            return methodCall(name, cands, std::move(obj), !viaSuper, args ? *args : none, line, statement);
        }
        cands = sharedCands(&ci, name);
        if (cands.empty())
            compileError(11, line, name);
        return methodCall(name, cands, nullptr, false, args ? *args : none, line, statement);
    }
    // An element of an array-valued member: m(i, j).
    ENodeP elementOf(ENodeP arr, const std::vector<const Expr*>& args, int line) {
        if (arr->type.k != TK::Array)
            compileError(15, line);
        if (int(args.size()) != arr->type.dims)
            compileError(int(args.size()) < arr->type.dims ? 17 : 18, line);
        auto n = std::make_unique<Elem>();
        n->type = arr->type.element();
        n->arr = std::move(arr);
        for (const Expr* a : args) {
            if (!a)
                compileError(1, line);
            n->idx.push_back(intExpr(*a, 14));
        }
        return n;
    }
    // The class a member expression's left side names statically (Cls. or
    // Super.); null when it is an ordinary value.
    const ClassInfo* staticOwner(const Expr& lhs, bool& viaSuper) {
        viaSuper = false;
        if (isSuper(lhs)) {
            viaSuper = true;
            return superClass(lhs.line);
        }
        if (lhs.kind == Expr::Name && !lookupVar(lhs.text) && !findField(lhs.text)
            && !(inClass() && (findSharedIn(curClass_, lhs.text) || findPropIn(curClass_, lhs.text))))
            return findClass(lhs.text);
        return nullptr;
    }
    // RaiseEvent Name(args) inside a method of a class that has the event.
    ENodeP raiseEvent(const Expr& e, bool statement) {
        if (!inClass())
            compileError(30, e.line);
        std::vector<Candidate> cands;
        for (const MethodDef* d : curClass_->vtable)
            if (d->isEvent && fw::sameText(d->eventName, e.text))
                cands.push_back({&d->params, &d->defaults, d->result, d, nullptr, false});
        if (cands.empty())
            compileError(11, e.line, e.text);
        std::vector<const Expr*> args;
        for (const auto& a : e.args)
            args.push_back(a.get());
        ENodeP r = resolve(e.text, cands, args, e.line, statement);
        line_ = e.line;
        auto* cm = static_cast<CallMethod*>(r.get());
        cm->self = meNode(106);
        cm->virt = true;
        return r;
    }
    std::unique_ptr<LNode> fieldNode(ENodeP obj, const Var& v) {
        auto n = std::make_unique<Field>();
        n->obj = std::move(obj);
        n->k = v.slot;
        n->type = v.type;
        return n;
    }
    // obj.Name(args) on an object of a script class: the object's own version runs.
    ENodeP classCall(ENodeP obj, const ClassInfo& ci, const QString& name, const std::vector<const Expr*>& args,
                     int line, bool statement) {
        std::vector<Candidate> cands = instanceCands(ci, name);
        if (cands.empty()) {
            cands = sharedCands(&ci, name);
            obj.reset();
        }
        if (cands.empty())
            compileError(11, line, name);
        return methodCall(name, cands, std::move(obj), true, args, line, statement);
    }

    void compileMethod(MethodInfo& mi) {
        const ast::Method& m = *mi.ast;
        MethodDef* def = mi.def;
        current_ = def;
        scopes_.clear();
        scopes_.emplace_back();
        slotTypes_.clear();
        loops_.clear();
        for (size_t k = 0; k < m.params.size(); ++k) {
            const ast::Param& p = m.params[k];
            Type t = def->params[k].type;
            if (p.paramArray)
                t = Type::array(t, 1);
            declare(p.name, t, p.line);
        }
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
                compileError(35, m.line);
            def->handlerKind = m.exceptionType.given() ? et.cls : QString();
            def->handlerSlot = m.exceptionVar.isEmpty() ? hiddenSlot(et) : declare(m.exceptionVar, et, m.line).slot;
            def->handler = block(m.exceptionBody);
            scopes_.pop_back();
        }
        for (const Type& t : slotTypes_)
            def->frameInit.push_back(Value::initial(t));
        current_ = nullptr;
    }

    // --- statements -----------------------------------------------------------------
    std::unique_ptr<BlockNode> block(const ast::Block& b, bool newScope = true) {
        auto out = std::make_unique<BlockNode>();
        if (newScope && !(inMain_ && scopes_.size() == 1 && &b == &p_.main))
            scopes_.emplace_back();
        for (const auto& s : b)
            statement(*s, out->stmts);
        if (newScope && !(inMain_ && scopes_.size() == 1 && &b == &p_.main))
            scopes_.pop_back();
        return out;
    }

    template <class N>
    void add(std::vector<SNodeP>& out, std::unique_ptr<N> n, int line) {
        n->line = line;
        out.push_back(std::move(n));
    }

    void statement(const Stmt& s, std::vector<SNodeP>& out) {
        switch (s.kind) {
        case Stmt::Dim: return dim(s, out);
        case Stmt::Const: return constant(s);
        case Stmt::ReDim: return redim(s, out);
        case Stmt::Assign: return assign(s, out);
        case Stmt::CallStmt: return callStmt(s, out);
        case Stmt::If: {
            if (s.op == QLatin1String("dims")) {  // several Dim groups on one line
                for (const auto& d : s.blocks[0])
                    statement(*d, out);
                return;
            }
            auto n = std::make_unique<If>();
            for (size_t k = 0; k < s.blocks.size(); ++k) {
                if (k < s.conds.size())
                    n->conds.push_back(condition(*s.conds[k]));
                n->blocks.push_back(block(s.blocks[k]));
            }
            return add(out, std::move(n), s.line);
        }
        case Stmt::Select: return select(s, out);
        case Stmt::For: return forLoop(s, out);
        case Stmt::ForEach: return forEach(s, out);
        case Stmt::While:
        case Stmt::Do: {
            auto n = std::make_unique<Loop>();
            n->isDo = s.kind == Stmt::Do;
            if (s.cond)
                n->cond = condition(*s.cond);
            n->atTop = s.condAtTop;
            n->until = s.untilCond;
            loops_.push_back(n->isDo ? QStringLiteral("do") : QStringLiteral("while"));
            n->body = block(s.body);
            loops_.pop_back();
            return add(out, std::move(n), s.line);
        }
        case Stmt::Exit:
        case Stmt::Continue: {
            const bool ex = s.kind == Stmt::Exit;
            Flow fl;
            if (s.what == QLatin1String("for")) fl = ex ? Flow::ExitFor : Flow::ContFor;
            else if (s.what == QLatin1String("while")) fl = ex ? Flow::ExitWhile : Flow::ContWhile;
            else if (s.what == QLatin1String("do")) fl = ex ? Flow::ExitDo : Flow::ContDo;
            else if (s.what.isEmpty() && !loops_.empty()) fl = ex ? Flow::ExitLoop : Flow::ContLoop;
            else fl = Flow::Return;  // Exit Sub / Function, or Exit outside loops
            return add(out, std::make_unique<Jump>(fl), s.line);
        }
        case Stmt::Return: {
            auto n = std::make_unique<nodes::Return>();
            if (s.value) {
                if (inMain_ || !current_->isFunction)
                    compileError(34, s.line);
                n->value = convert(expr(*s.value), current_->result, s.line);
                n->slot = resultSlot_;
            } else if (!inMain_ && current_->isFunction) {
                compileError(73, s.line);
            }
            return add(out, std::move(n), s.line);
        }
        case Stmt::Raise: {
            auto n = std::make_unique<nodes::Raise>();
            n->value = expr(*s.value);
            if (!isException(n->value->type) && n->value->type.k != TK::Variant)
                compileError(35, s.line);
            return add(out, std::move(n), s.line);
        }
        case Stmt::Try: return tryStmt(s, out);
        }
    }

    ENodeP condition(const Expr& e) {
        ENodeP c = expr(e);
        if (c->type.k == TK::Variant)
            return convert(std::move(c), TK::Boolean, e.line);
        if (c->type.k != TK::Boolean)
            compileError(2, e.line, QStringLiteral("a condition must be Boolean"));
        return c;
    }

    void dim(const Stmt& s, std::vector<SNodeP>& out) {
        for (const ast::DimName& dn : s.names) {
            Type t;
            ENodeP init;
            if (s.init) {
                init = expr(*s.init);
                if (s.type.given())
                    t = typeOf(s.type);
                else
                    t = init->type.k == TK::Nil ? Type(TK::Variant) : init->type;
                if (t.k == TK::Void)
                    compileError(67, s.line);
            } else {
                t = typeOf(s.type);
            }
            if (dn.dims) {
                if (t.k == TK::Array)
                    compileError(129, dn.line);
                t = Type::array(t, dn.dims);
            }
            if (dn.dims > 3)
                compileError(1, dn.line, QStringLiteral("arrays have at most 3 dimensions"));
            // The initial value is bound before the name exists.
            const Var& v = declare(dn.name, t, dn.line);
            if (dn.dims) {
                auto n = std::make_unique<DimArray>();
                n->var = varNode(v);
                n->elem = t.element();
                if (dn.bounds.empty()) {
                    for (int k = 0; k < dn.dims; ++k)
                        n->bounds.push_back(std::make_unique<Const>(Value::ofInt(-1), TK::Integer));
                } else {
                    for (const auto& b : dn.bounds)
                        n->bounds.push_back(intExpr(*b, 14));
                }
                add(out, std::move(n), s.line);
                if (init)
                    storeNode<Store::Whole>(varNode(v), convert(std::move(init), t, s.line), out, s.line);
                continue;
            }
            if (s.asNew) {
                storeNode<Store::Whole>(varNode(v), newObject(s.type.name, s.newArgs, s.line), out, s.line);
                continue;
            }
            storeNode<Store::Whole>(varNode(v),
                                    init ? convert(std::move(init), t, s.line) : std::make_unique<Const>(Value::initial(t), t),
                                    out, s.line);
        }
    }

    void constant(const Stmt& s) {
        ENodeP e = expr(*s.init);
        if (!e->isConst())
            compileError(88, s.line);
        Type t = s.type.given() ? typeOf(s.type) : e->type;
        e = convert(std::move(e), t, s.line);
        if (!e->isConst())
            compileError(88, s.line);
        for (const Var& v : scopes_.back().vars)
            if (v.name.compare(s.names[0].name, Qt::CaseInsensitive) == 0)
                compileError(135, s.line);
        Var v;
        v.name = s.names[0].name;
        v.type = t;
        v.constant = true;
        v.constValue = static_cast<Const*>(e.get())->v;
        scopes_.back().vars.push_back(v);
        if (inMain_ && scopes_.size() == 1)
            globalScope_.vars.push_back(v);
    }

    void redim(const Stmt& s, std::vector<SNodeP>& out) {
        ENodeP target = expr(*s.target);
        if (target->type.k != TK::Array)
            compileError(16, s.line);
        if (int(s.args.size()) != target->type.dims)
            compileError(int(s.args.size()) < target->type.dims ? 17 : 18, s.line);
        if (!target->isLValue())
            compileError(1, s.line);
        auto n = std::make_unique<DimArray>();
        n->elem = target->type.element();
        n->var.reset(static_cast<LNode*>(target.release()));
        n->redim = true;
        for (const auto& b : s.args) {
            if (!b)
                compileError(1, s.line);
            n->bounds.push_back(intExpr(*b, 14));
        }
        add(out, std::move(n), s.line);
    }

    ENodeP intExpr(const Expr& e, int err) {
        ENodeP n = expr(e);
        if (n->type.k == TK::Variant || n->type.isReal())
            return convert(std::move(n), TK::Integer, e.line);
        if (!n->type.isInt())
            compileError(err, e.line);
        return n;
    }

    std::unique_ptr<LNode> lvalue(const Expr& e, int line) {
        ENodeP t = expr(e, true);
        if (!t->isLValue())
            compileError(1, line, QStringLiteral("this can't be assigned to"));
        auto* l = static_cast<LNode*>(t.get());
        if (l->readOnly)
            compileError(115, line);
        t.release();
        return std::unique_ptr<LNode>(l);
    }

    // The computed property an assignment writes, and the object it writes
    // it on (null for Me, Super and shared properties); null when the target
    // is something else.
    const ClassInfo::Prop* propertyTarget(const Expr& t, ENodeP& obj) {
        if (t.kind == Expr::Name) {
            if (!inClass() || lookupVar(t.text) || findField(t.text) || findSharedIn(curClass_, t.text))
                return nullptr;
            return usable(findPropIn(curClass_, t.text), t.line);
        }
        if (t.kind != Expr::Member)
            return nullptr;
        bool viaSuper = false;
        if (const ClassInfo* owner = staticOwner(*t.lhs, viaSuper)) {
            if (findFieldIn(owner, t.text) || findSharedIn(owner, t.text))
                return nullptr;
            const ClassInfo::Prop* p = usable(findPropIn(owner, t.text), t.line);
            if (p && !viaSuper && !p->shared)
                compileError(inShared() ? 105 : 11, t.line, t.text);
            return p;
        }
        if (t.lhs->kind == Expr::Name && !lookupVar(t.lhs->text) && findEnum(t.lhs->text))
            return nullptr;
        ENodeP o = expr(*t.lhs);
        const ClassInfo* ci = classOf(o->type);
        if (!ci || findFieldIn(ci, t.text) || findSharedIn(ci, t.text))
            return nullptr;
        const ClassInfo::Prop* p = usable(findPropIn(ci, t.text), t.line);
        if (p && !p->shared)
            obj = std::move(o);
        return p;
    }

    void assign(const Stmt& s, std::vector<SNodeP>& out) {
        {
            ENodeP obj;
            if (const ClassInfo::Prop* p = propertyTarget(*s.target, obj)) {
                ENodeP value = expr(*s.value);
                if (s.op != QLatin1String("=")) {
                    ENodeP again;
                    propertyTarget(*s.target, again);
                    value = binary(s.op.left(1), propGet(*p, std::move(again), s.line), std::move(value), s.line);
                }
                auto n = std::make_unique<ExprStmt>();
                n->e = propSet(*p, std::move(obj), std::move(value), s.line);
                return add(out, std::move(n), s.line);
            }
        }
        // e.Message = ..., e.ErrorNumber = ... on exceptions
        bool viaSuper = false;
        if (s.target->kind == Expr::Member && !staticOwner(*s.target->lhs, viaSuper)) {
            ENodeP obj = expr(*s.target->lhs);
            if (isException(obj->type)) {
                add(out, exceptionSetter(std::move(obj), s.target->text, *s.value, s.line), s.line);
                return;
            }
        }
        std::unique_ptr<LNode> target = lvalue(*s.target, s.line);
        const Type t = target->type;
        ENodeP value = expr(*s.value);
        if (s.op != QLatin1String("=")) {
            const QString op = s.op.left(1);
            auto copy = lvalue(*s.target, s.line);
            value = binary(op, std::move(copy), std::move(value), s.line);
        } else if (t.k == TK::String && value->type.k == TK::String) {
            // s = s + x appends in place
            if (auto* c = dynamic_cast<Concat*>(value.get())) {
                if (c->a->isLValue() && static_cast<LNode*>(c->a.get())->sameAs(target.get())) {
                    auto n = std::make_unique<AppendStr>();
                    n->target = std::move(target);
                    n->value = std::move(c->b2);
                    return add(out, std::move(n), s.line);
                }
            }
        }
        if (t.k == TK::Array && value->type.k == TK::Array && false)
            compileError(19, s.line);
        value = convert(std::move(value), t, s.line);
        if (t.isInt() || t.k == TK::Color)
            return storeNode<Store::Int>(std::move(target), std::move(value), out, s.line);
        if (t.isReal())
            return storeNode<Store::Real>(std::move(target), std::move(value), out, s.line);
        storeNode<Store::Whole>(std::move(target), std::move(value), out, s.line);
    }
    template <Store K>
    void storeNode(std::unique_ptr<LNode> target, ENodeP value, std::vector<SNodeP>& out, int line) {
        auto n = std::make_unique<AssignAs<K>>();
        n->target = std::move(target);
        n->value = std::move(value);
        add(out, std::move(n), line);
    }

    void callStmt(const Stmt& s, std::vector<SNodeP>& out) {
        std::vector<const Expr*> args;
        for (const auto& a : s.args)
            args.push_back(a.get());
        ENodeP e = call(*s.target, args, s.line, true);
        auto n = std::make_unique<ExprStmt>();
        n->e = std::move(e);
        add(out, std::move(n), s.line);
    }

    void select(const Stmt& s, std::vector<SNodeP>& out) {
        ENodeP sel = expr(*s.value);
        const Type st = sel->type;
        if (st.k == TK::Array || st.k == TK::Object || st.k == TK::Void || st.k == TK::Nil)
            compileError(3, s.line);
        const int slot = hiddenSlot(st);
        storeNode<Store::Whole>(slotNode(slot, st), std::move(sel), out, s.line);
        auto n = std::make_unique<If>();
        auto selNode = [&]() -> ENodeP { return slotNode(slot, st); };
        for (const ast::CaseClause& c : s.cases) {
            if (c.items.empty()) {
                n->blocks.push_back(block(c.body));
                continue;
            }
            ENodeP cond;
            for (const ast::CaseItem& it : c.items) {
                ENodeP one;
                if (it.kind == ast::CaseItem::Value) {
                    one = binary(QStringLiteral("="), selNode(), expr(*it.a), c.line);
                } else if (it.kind == ast::CaseItem::Is) {
                    one = binary(it.op, selNode(), expr(*it.a), c.line);
                } else {
                    ENodeP lo = binary(QStringLiteral(">="), selNode(), expr(*it.a), c.line);
                    ENodeP hi = binary(QStringLiteral("<="), selNode(), expr(*it.b), c.line);
                    one = std::make_unique<Logic>(Op::And, std::move(lo), std::move(hi));
                }
                one = convert(std::move(one), TK::Boolean, c.line, 3);
                cond = cond ? std::make_unique<Logic>(Op::Or, std::move(cond), std::move(one)) : std::move(one);
            }
            n->conds.push_back(std::move(cond));
            n->blocks.push_back(block(c.body));
        }
        add(out, std::move(n), s.line);
    }

    void forLoop(const Stmt& s, std::vector<SNodeP>& out) {
        scopes_.emplace_back();
        Type vt;
        if (s.varType.given()) {
            vt = typeOf(s.varType);
            declare(s.var, vt, s.varLine);
        } else if (!lookupVar(s.var)) {
            ENodeP probe = expr(*s.value);
            vt = probe->type.isReal() ? Type(TK::Double) : Type(TK::Integer);
            declare(s.var, vt, s.varLine);
        }
        const Var* v = lookupVar(s.var);
        if (!v)
            compileError(11, s.varLine, s.var);
        if (v->constant)
            compileError(115, s.varLine);
        vt = v->type;
        if (!vt.isNumeric())
            compileError(2, s.line, QStringLiteral("the For variable must be a number"));
        loops_.push_back(QStringLiteral("for"));
        if (vt.isInt()) {
            auto n = std::make_unique<ForInt>();
            n->var = varNode(*v);
            n->kind = vt.k;
            n->from = convert(expr(*s.value), TK::Integer, s.line);
            n->to = convert(expr(*s.limit), TK::Integer, s.line);
            if (s.step)
                n->step = convert(expr(*s.step), TK::Integer, s.line);
            n->down = s.downTo;
            n->body = block(s.body);
            loops_.pop_back();
            scopes_.pop_back();
            return add(out, std::move(n), s.line);
        }
        auto n = std::make_unique<ForReal>();
        n->var = varNode(*v);
        n->from = convert(expr(*s.value), TK::Double, s.line);
        n->to = convert(expr(*s.limit), TK::Double, s.line);
        if (s.step)
            n->step = convert(expr(*s.step), TK::Double, s.line);
        n->down = s.downTo;
        n->body = block(s.body);
        loops_.pop_back();
        scopes_.pop_back();
        add(out, std::move(n), s.line);
    }

    void forEach(const Stmt& s, std::vector<SNodeP>& out) {
        scopes_.emplace_back();
        ENodeP coll = expr(*s.value);
        if (coll->type.k != TK::Array || coll->type.dims != 1)
            compileError(16, s.line);
        const Type et = coll->type.element();
        const Var* v;
        if (s.varType.given()) {
            v = &declare(s.var, typeOf(s.varType), s.varLine);
        } else {
            v = lookupVar(s.var);
            if (!v)
                v = &declare(s.var, et, s.varLine);
        }
        if (cost(et, v->type) < 0)
            compileError(10, s.line);
        auto n = std::make_unique<ForEach>();
        n->var = varNode(*v);
        n->convert = et != v->type;
        if (const ClassInfo* vc = classOf(v->type); vc && n->convert)
            n->cls = vc->rt;
        n->coll = std::move(coll);
        loops_.push_back(QStringLiteral("for"));
        n->body = block(s.body);
        loops_.pop_back();
        scopes_.pop_back();
        add(out, std::move(n), s.line);
    }

    void tryStmt(const Stmt& s, std::vector<SNodeP>& out) {
        auto n = std::make_unique<Try>();
        n->body = block(s.body);
        for (const ast::CatchClause& c : s.catches) {
            CatchNode cn;
            scopes_.emplace_back();
            Type et = c.type.given() ? typeOf(c.type) : Type::object(QStringLiteral("RuntimeException"));
            if (!isException(et))
                compileError(35, c.line);
            cn.kind = c.type.given() ? et.cls : QString();
            if (!c.var.isEmpty())
                cn.var = varNode(declare(c.var, et, c.line));
            cn.body = block(c.body, false);
            scopes_.pop_back();
            n->catches.push_back(std::move(cn));
        }
        if (s.hasFinally)
            n->finally = block(s.finallyBody);
        add(out, std::move(n), s.line);
    }

    // --- expressions ----------------------------------------------------------------
    ENodeP expr(const Expr& e, bool asTarget = false) {
        // A long chain of operators nests as deep as it is long; the tree
        // must stay shallow enough for the compiler's and the run's stack.
        if (++exprDepth_ > 2000)
            compileError(5, e.line);
        line_ = e.line;
        ENodeP n = exprInner(e, asTarget);
        --exprDepth_;
        n->line = e.line;
        return n;
    }
    int exprDepth_ = 0;

    ENodeP exprInner(const Expr& e, bool asTarget) {
        switch (e.kind) {
        case Expr::IntLit: return std::make_unique<Const>(Value::ofInt(e.ival), TK::Integer);
        case Expr::RealLit: return std::make_unique<Const>(Value::ofDouble(e.dval), TK::Double);
        case Expr::StrLit: return std::make_unique<Const>(Value::ofStr(e.text), TK::String);
        case Expr::ColorLit: return std::make_unique<Const>(Value::ofInt(e.ival, TK::Color), TK::Color);
        case Expr::BoolLit: return std::make_unique<Const>(Value::ofBool(e.ival != 0), TK::Boolean);
        case Expr::NilLit: return std::make_unique<Const>(Value(), TK::Nil);
        case Expr::Self:
            if (isSuper(e)) {
                superClass(e.line);
                compileError(1, e.line, QStringLiteral("Super needs a member: Super.Name"));
            }
            if (curClass_ && current_)
                return meNode(e.text == QLatin1String("self") ? 32 : 33);
            compileError(e.text == QLatin1String("self") ? 32 : 33, e.line);
        case Expr::RaiseEvent: return raiseEvent(e, false);
        case Expr::Name: {
            if (const Var* v = lookupVar(e.text)) {
                if (v->constant && !asTarget)
                    return std::make_unique<Const>(v->constValue, v->type);
                if (v->constant)
                    compileError(115, e.line);
                return varNode(*v);
            }
            if (const Var* fv = usable(findField(e.text), e.line))
                return fieldNode(meNode(105), *fv);
            if (inClass()) {
                if (const Var* sf = usable(findSharedIn(curClass_, e.text), e.line))
                    return std::make_unique<SharedField>(sf->slot, sf->type);
                if (const ClassInfo::Prop* p = usable(findPropIn(curClass_, e.text), e.line))
                    return propGet(*p, nullptr, e.line);
            }
            return call(e, {}, e.line, false);
        }
        case Expr::Member: return member(e);
        case Expr::Call: {
            // An array element, or a call.
            if (e.lhs->kind == Expr::Name) {
                if (const Var* v = lookupVar(e.lhs->text)) {
                    if (v->type.k != TK::Array)
                        compileError(v->type.k == TK::Variant || v->type.k == TK::Object ? 16 : 15, e.line);
                    return element(varNode(*v), e);
                }
                if (const Var* fv = usable(findField(e.lhs->text), e.line)) {
                    if (fv->type.k != TK::Array)
                        compileError(15, e.line);
                    return element(fieldNode(meNode(105), *fv), e);
                }
                if (inClass()) {
                    if (const Var* sf = usable(findSharedIn(curClass_, e.lhs->text), e.line))
                        return element(std::make_unique<SharedField>(sf->slot, sf->type), e);
                    if (const ClassInfo::Prop* p = usable(findPropIn(curClass_, e.lhs->text), e.line))
                        return element(propGet(*p, nullptr, e.line), e);
                }
            } else if (e.lhs->kind != Expr::Member) {
                ENodeP a = expr(*e.lhs);
                if (a->type.k != TK::Array)
                    compileError(16, e.line);
                return element(std::move(a), e);
            } else {
                // obj.member(args): an array method, or an element of an array-valued member
                std::vector<const Expr*> args;
                for (const auto& a : e.args)
                    args.push_back(a.get());
                return methodOnValue(*e.lhs, args, e.line, false);
            }
            std::vector<const Expr*> args;
            for (const auto& a : e.args)
                args.push_back(a.get());
            return call(*e.lhs, args, e.line, false);
        }
        case Expr::Unary: {
            ENodeP a = expr(*e.lhs);
            if (e.text == QLatin1String("not")) {
                if (a->type.k == TK::Boolean)
                    return std::make_unique<NotBool>(std::move(a));
                if (a->type.isInt())
                    return std::make_unique<NotInt>(std::move(a));
                if (a->type.k == TK::Variant)
                    return std::make_unique<NotBool>(convert(std::move(a), TK::Boolean, e.line));
                compileError(13, e.line);
            }
            if (a->type.usesInt() && a->type.k != TK::Color) {
                if (a->isConst())
                    return std::make_unique<Const>(Value::ofInt(-static_cast<Const*>(a.get())->v.i, a->type.k == TK::Currency ? TK::Currency : TK::Integer), a->type.k == TK::Currency ? TK::Currency : TK::Integer);
                return std::make_unique<NegInt>(std::move(a));
            }
            if (a->type.isReal()) {
                if (a->isConst())
                    return std::make_unique<Const>(Value::ofDouble(-static_cast<Const*>(a.get())->v.d), TK::Double);
                return std::make_unique<NegReal>(std::move(a));
            }
            if (a->type.k == TK::Variant)
                return std::make_unique<VarBin>(Op::Sub, std::make_unique<Const>(Value::ofInt(0), TK::Integer), std::move(a), TK::Variant);
            compileError(12, e.line);
        }
        case Expr::Binary: {
            if (e.text == QLatin1String("isa")) {
                ENodeP a = expr(*e.lhs);
                Type t = scalarType(e.rhs->text, e.line);
                if (a->type.k != TK::Object && a->type.k != TK::Variant)
                    compileError(2, e.line);
                return isaNode(std::move(a), t.cls);
            }
            return binary(e.text, expr(*e.lhs), expr(*e.rhs), e.line);
        }
        case Expr::IfExpr: {
            auto n = std::make_unique<IfExpr>();
            n->c = condition(*e.args[0]);
            ENodeP a = expr(*e.args[1]);
            ENodeP b = expr(*e.args[2]);
            Type t = a->type;
            if (a->type != b->type) {
                if (a->type.isNumeric() && b->type.isNumeric())
                    t = (a->type.isReal() || b->type.isReal()) ? Type(TK::Double) : Type(TK::Integer);
                else if (b->type.k == TK::Nil)
                    t = a->type;
                else if (a->type.k == TK::Nil)
                    t = b->type;
                else
                    compileError(2, e.line);
            }
            n->a = convert(std::move(a), t, e.line, 2);
            n->b2 = convert(std::move(b), t, e.line, 2);
            n->type = t;
            return n;
        }
        case Expr::New: return newObject(e.text, e.args, e.line);
        }
        compileError(1, e.line);
    }

    ENodeP element(ENodeP arr, const Expr& e) {
        if (arr->type.k != TK::Array)
            compileError(16, e.line);
        if (int(e.args.size()) < arr->type.dims)
            compileError(17, e.line);
        if (int(e.args.size()) > arr->type.dims)
            compileError(18, e.line);
        auto n = std::make_unique<Elem>();
        n->type = arr->type.element();
        n->arr = std::move(arr);
        for (const auto& a : e.args) {
            if (!a)
                compileError(1, e.line);
            n->idx.push_back(intExpr(*a, 14));
        }
        return n;
    }

    ENodeP binary(const QString& opText, ENodeP a, ENodeP b, int line);
    ENodeP isaNode(ENodeP a, const QString& cls);
    ENodeP newObject(const QString& cls, const std::vector<ast::ExprP>& args, int line);
    ENodeP member(const Expr& e);
    std::unique_ptr<SNode> exceptionSetter(ENodeP obj, const QString& name, const Expr& value, int line);
    ENodeP methodOnValue(const Expr& target, const std::vector<const Expr*>& args, int line, bool statement);
    ENodeP call(const Expr& target, const std::vector<const Expr*>& args, int line, bool statement);
    ENodeP special(Special sp, const std::vector<const Expr*>& args, int line, bool statement);

    ENodeP resolve(const QString& name, std::vector<Candidate>& cands, const std::vector<const Expr*>& args,
                   int line, bool statement);
};

// --- binary operators -------------------------------------------------------------------
ENodeP Compiler::binary(const QString& o, ENodeP a, ENodeP b, int line) {
    Op op;
    if (o == QLatin1String("+")) op = Op::Add;
    else if (o == QLatin1String("-")) op = Op::Sub;
    else if (o == QLatin1String("*")) op = Op::Mul;
    else if (o == QLatin1String("/")) op = Op::Div;
    else if (o == QLatin1String("\\")) op = Op::IDiv;
    else if (o == QLatin1String("mod")) op = Op::Mod;
    else if (o == QLatin1String("^")) op = Op::Pow;
    else if (o == QLatin1String("=")) op = Op::Eq;
    else if (o == QLatin1String("<>")) op = Op::Ne;
    else if (o == QLatin1String("<")) op = Op::Lt;
    else if (o == QLatin1String(">")) op = Op::Gt;
    else if (o == QLatin1String("<=")) op = Op::Le;
    else if (o == QLatin1String(">=")) op = Op::Ge;
    else if (o == QLatin1String("and")) op = Op::And;
    else if (o == QLatin1String("or")) op = Op::Or;
    else if (o == QLatin1String("xor")) op = Op::Xor;
    else if (o == QLatin1String("is")) {
        if ((a->type.k != TK::Object && a->type.k != TK::Array && a->type.k != TK::Nil && a->type.k != TK::Variant)
            || (b->type.k != TK::Object && b->type.k != TK::Array && b->type.k != TK::Nil && b->type.k != TK::Variant))
            compileError(12, line);
        struct IsNode : ENode {
            ENodeP a, b2;
            Value eval(Frame& f) override { return Value::ofBool(b(f)); }
            bool b(Frame& f) override {
                const std::shared_ptr<fw::Object> x = objectOf(a->eval(f));
                return fw::detail::identity(x.get()) == fw::detail::identity(objectOf(b2->eval(f)).get());
            }
        };
        auto n = std::make_unique<IsNode>();
        n->type = TK::Boolean;
        n->a = std::move(a);
        n->b2 = std::move(b);
        return n;
    } else compileError(12, line);

    const Type ta = a->type, tb = b->type;
    const bool cmp = op >= Op::Eq && op <= Op::Ge;
    const bool logic = op == Op::And || op == Op::Or || op == Op::Xor;
    if (ta.k == TK::Variant || tb.k == TK::Variant) {
        if (logic && (ta.k == TK::Boolean || tb.k == TK::Boolean))
            return std::make_unique<Logic>(op, convert(std::move(a), TK::Boolean, line), convert(std::move(b), TK::Boolean, line));
        if (ta.k == TK::Array || tb.k == TK::Array || ta.k == TK::Object || tb.k == TK::Object)
            compileError(12, line);
        return std::make_unique<VarBin>(op, std::move(a), std::move(b), cmp ? Type(TK::Boolean) : Type(TK::Variant));
    }
    if (logic) {
        if (ta.k == TK::Boolean && tb.k == TK::Boolean)
            return std::make_unique<Logic>(op, std::move(a), std::move(b));
        if (ta.isInt() && tb.isInt()) {
            if (op == Op::And) return std::make_unique<IntBin<Op::And>>(std::move(a), std::move(b));
            if (op == Op::Or) return std::make_unique<IntBin<Op::Or>>(std::move(a), std::move(b));
            return std::make_unique<IntBin<Op::Xor>>(std::move(a), std::move(b));
        }
        compileError(13, line);
    }
    if (ta.k == TK::String || tb.k == TK::String) {
        if (ta.k != TK::String || tb.k != TK::String)
            compileError(2, line, QStringLiteral("text and numbers don't mix without a conversion"));
        if (op == Op::Add) {
            if (a->isConst() && b->isConst())
                return std::make_unique<Const>(Value::ofStr(static_cast<Const*>(a.get())->v.s + static_cast<Const*>(b.get())->v.s), TK::String);
            return std::make_unique<Concat>(std::move(a), std::move(b));
        }
        if (cmp)
            return std::make_unique<StrCmp>(op, std::move(a), std::move(b));
        compileError(12, line);
    }
    if (ta.k == TK::Boolean || tb.k == TK::Boolean) {
        if (ta.k == TK::Boolean && tb.k == TK::Boolean && (op == Op::Eq || op == Op::Ne))
            return std::make_unique<BoolCmp>(op, std::move(a), std::move(b));
        compileError(ta.k == tb.k ? 12 : 2, line);
    }
    if (ta.k == TK::Color || tb.k == TK::Color) {
        if (ta.k == TK::Color && tb.k == TK::Color && (op == Op::Eq || op == Op::Ne))
            return op == Op::Eq ? ENodeP(std::make_unique<IntCmp<Op::Eq>>(std::move(a), std::move(b)))
                                : ENodeP(std::make_unique<IntCmp<Op::Ne>>(std::move(a), std::move(b)));
        compileError(ta.k == tb.k ? 12 : 2, line);
    }
    if (ta.k == TK::Object || tb.k == TK::Object || ta.k == TK::Array || tb.k == TK::Array
        || ta.k == TK::Nil || tb.k == TK::Nil) {
        if ((ta.k == TK::Array || tb.k == TK::Array) && !(op == Op::Eq || op == Op::Ne))
            compileError(20, line);
        if (op == Op::Eq || op == Op::Ne) {
            struct SameObj : ENode {
                ENodeP a, b2;
                bool ne = false;
                Value eval(Frame& f) override { return Value::ofBool(b(f)); }
                bool b(Frame& f) override {
                    const std::shared_ptr<fw::Object> x = objectOf(a->eval(f));
                    return (fw::detail::identity(x.get()) == fw::detail::identity(objectOf(b2->eval(f)).get())) != ne;
                }
            };
            auto n = std::make_unique<SameObj>();
            n->type = TK::Boolean;
            n->ne = op == Op::Ne;
            n->a = std::move(a);
            n->b2 = std::move(b);
            return n;
        }
        compileError(12, line);
    }
    if (!ta.isNumeric() || !tb.isNumeric())
        compileError(12, line);
    if (ta.k == TK::Currency || tb.k == TK::Currency) {
        // Currency arithmetic goes through doubles and is stored back scaled.
        return std::make_unique<VarBin>(op, std::move(a), std::move(b), cmp ? Type(TK::Boolean) : (op == Op::Div || op == Op::Pow ? Type(TK::Double) : Type(TK::Currency)));
    }
    const bool ints = ta.isInt() && tb.isInt() && op != Op::Div && op != Op::Pow;
    if (ints) {
        if (ta.k != TK::Integer || ta.k == TK::UInt64)
            a = ta.k == TK::UInt64 ? std::move(a) : convert(std::move(a), TK::Integer, line);
        if (tb.k != TK::Integer && tb.k != TK::UInt64)
            b = convert(std::move(b), TK::Integer, line);
        switch (op) {
        case Op::Add: return std::make_unique<IntBin<Op::Add>>(std::move(a), std::move(b));
        case Op::Sub: return std::make_unique<IntBin<Op::Sub>>(std::move(a), std::move(b));
        case Op::Mul: return std::make_unique<IntBin<Op::Mul>>(std::move(a), std::move(b));
        case Op::IDiv: return std::make_unique<IntBin<Op::IDiv>>(std::move(a), std::move(b));
        case Op::Mod: return std::make_unique<IntBin<Op::Mod>>(std::move(a), std::move(b));
        case Op::Eq: return std::make_unique<IntCmp<Op::Eq>>(std::move(a), std::move(b));
        case Op::Ne: return std::make_unique<IntCmp<Op::Ne>>(std::move(a), std::move(b));
        case Op::Lt: return std::make_unique<IntCmp<Op::Lt>>(std::move(a), std::move(b));
        case Op::Gt: return std::make_unique<IntCmp<Op::Gt>>(std::move(a), std::move(b));
        case Op::Le: return std::make_unique<IntCmp<Op::Le>>(std::move(a), std::move(b));
        default: return std::make_unique<IntCmp<Op::Ge>>(std::move(a), std::move(b));
        }
    }
    if (op == Op::IDiv) {  // \ on reals: both sides truncated to integers
        return std::make_unique<IntBin<Op::IDiv>>(convert(std::move(a), TK::Integer, line), convert(std::move(b), TK::Integer, line));
    }
    a = convert(std::move(a), TK::Double, line);
    b = convert(std::move(b), TK::Double, line);
    switch (op) {
    case Op::Add: return std::make_unique<RealBin<Op::Add>>(std::move(a), std::move(b));
    case Op::Sub: return std::make_unique<RealBin<Op::Sub>>(std::move(a), std::move(b));
    case Op::Mul: return std::make_unique<RealBin<Op::Mul>>(std::move(a), std::move(b));
    case Op::Div: return std::make_unique<RealBin<Op::Div>>(std::move(a), std::move(b));
    case Op::Mod: return std::make_unique<RealBin<Op::Mod>>(std::move(a), std::move(b));
    case Op::Pow: return std::make_unique<RealBin<Op::Pow>>(std::move(a), std::move(b));
    default: return std::make_unique<RealCmp>(op, std::move(a), std::move(b));
    }
}

ENodeP Compiler::isaNode(ENodeP a, const QString& cls) {
    struct IsA : ENode {
        ENodeP a;
        QString cls;
        Value eval(Frame& f) override { return Value::ofBool(b(f)); }
        bool b(Frame& f) override {
            const std::shared_ptr<fw::Object> o = objectOf(a->eval(f));
            if (!o)
                return false;
            if (auto* e = dynamic_cast<ExceptionObj*>(o.get()))
                return e->ex && e->ex->isKind(cls);
            if (auto* so = dynamic_cast<ScriptObject*>(o.get()))
                return so->cls->isA(cls);
            return fw::sameText(o->className(), cls);
        }
    };
    auto n = std::make_unique<IsA>();
    n->type = TK::Boolean;
    n->a = std::move(a);
    n->cls = cls;
    return n;
}

ENodeP Compiler::newObject(const QString& cls, const std::vector<ast::ExprP>& args, int line) {
    if (findEnum(cls))
        compileError(120, line, cls);
    if (const ClassInfo* ci = findClass(cls)) {
        if (ci->isInterface)
            compileError(26, line, cls);
        auto n = std::make_unique<NewObject>();
        n->cls = ci->rt;
        n->type = Type::object(ci->name);
        std::vector<Candidate> cands;
        for (const MethodDef* d : ci->vtable)
            if (fw::sameText(d->name, QStringLiteral("Constructor")))
                cands.push_back({&d->params, &d->defaults, d->result, d, nullptr, false});
        if (cands.empty()) {
            if (!args.empty())
                compileError(6, line);
            return n;
        }
        std::vector<const Expr*> a;
        for (const auto& x : args)
            a.push_back(x.get());
        n->slot = hiddenSlot(n->type);
        ENodeP r = resolve(QStringLiteral("Constructor"), cands, a, line, true);
        usable(static_cast<CallMethod*>(r.get())->m, line);
        n->ctor.reset(static_cast<CallMethod*>(r.release()));
        n->ctor->self = slotNode(n->slot, n->type);
        return n;
    }
    if (!isExceptionKind(cls) && cls.compare(QLatin1String("Exception"), Qt::CaseInsensitive) != 0) {
        if (cmds_ && cmds_->hasClass(cls))
            compileError(66, line, cls);
        compileError(63, line, cls);
    }
    const QString kind = cls.compare(QLatin1String("Exception"), Qt::CaseInsensitive) == 0 ? QStringLiteral("RuntimeException") : cls;
    struct NewExc : ENode {
        QString kind;
        ENodeP msg, num;
        Value eval(Frame& f) override {
            Value v;
            v.t = TK::Object;
            v.o = ExceptionObj::from(makeException(kind, msg ? msg->s(f) : QString(), num ? int(num->i(f)) : 0));
            return v;
        }
    };
    auto n = std::make_unique<NewExc>();
    n->kind = kind;
    n->type = Type::object(kind);
    if (args.size() > 2)
        compileError(6, line);
    if (!args.empty() && args[0])
        n->msg = convert(expr(*args[0]), TK::String, line, 9);
    if (args.size() > 1 && args[1])
        n->num = convert(expr(*args[1]), TK::Integer, line, 9);
    return n;
}

ENodeP Compiler::member(const Expr& e) {
    if (e.lhs->kind == Expr::Name && !lookupVar(e.lhs->text)) {
        if (const EnumInfo* en = findEnum(e.lhs->text)) {
            for (const auto& m : en->members)
                if (fw::sameText(m.first, e.text))
                    return std::make_unique<Const>(Value::ofInt(m.second, en->base.k), en->base);
            compileError(11, e.line, e.text);
        }
    }
    bool viaSuper = false;
    if (const ClassInfo* owner = staticOwner(*e.lhs, viaSuper))
        return classMember(*owner, nullptr, viaSuper, e.text, nullptr, e.line, false);
    ENodeP obj = expr(*e.lhs);
    if (const ClassInfo* ci = classOf(obj->type))
        return classMember(*ci, std::move(obj), false, e.text, nullptr, e.line, false);
    if (isException(obj->type)) {
        struct ExcField : ENode {
            ENodeP obj;
            int which = 0;  // 0 Message, 1 ErrorNumber, 2 Stack
            Value eval(Frame& f) override {
                Value v = obj->eval(f);
                auto* x = dynamic_cast<ExceptionObj*>(v.o.get());
                if (!x || !x->ex)
                    throw fw::NilObjectException(QStringLiteral("The exception is Nil"));
                if (which == 0)
                    return Value::ofStr(x->ex->message());
                if (which == 1)
                    return Value::ofInt(x->ex->errorNumber());
                return Value::ofStr(x->ex->stack().join(QLatin1Char('\n')));
            }
        };
        auto n = std::make_unique<ExcField>();
        n->obj = std::move(obj);
        if (e.text.compare(QLatin1String("message"), Qt::CaseInsensitive) == 0) {
            n->type = TK::String;
        } else if (e.text.compare(QLatin1String("errornumber"), Qt::CaseInsensitive) == 0) {
            n->which = 1;
            n->type = TK::Integer;
        } else if (e.text.compare(QLatin1String("stack"), Qt::CaseInsensitive) == 0) {
            n->which = 2;
            n->type = TK::String;
        } else {
            compileError(11, e.line, e.text);
        }
        return n;
    }
    if (obj->type.k == TK::Array)
        return methodOnValue(e, {}, e.line, false);
    compileError(11, e.line, e.text);
}

std::unique_ptr<SNode> Compiler::exceptionSetter(ENodeP obj, const QString& name, const Expr& value, int line) {
    struct SetExc : SNode {
        ENodeP obj, value;
        bool number = false;
        Flow exec(Frame& f) override {
            Value v = obj->eval(f);
            auto* x = dynamic_cast<ExceptionObj*>(v.o.get());
            if (!x || !x->ex)
                throw fw::NilObjectException(QStringLiteral("The exception is Nil"));
            if (number)
                x->ex->setErrorNumber(int(value->i(f)));
            else
                x->ex->setMessage(value->s(f));
            return Flow::Normal;
        }
    };
    auto n = std::make_unique<SetExc>();
    n->obj = std::move(obj);
    if (name.compare(QLatin1String("message"), Qt::CaseInsensitive) == 0) {
        n->value = convert(expr(value), TK::String, line);
    } else if (name.compare(QLatin1String("errornumber"), Qt::CaseInsensitive) == 0) {
        n->number = true;
        n->value = convert(expr(value), TK::Integer, line);
    } else {
        compileError(70, line, name);
    }
    return n;
}

// --- calls -----------------------------------------------------------------------------
ENodeP Compiler::call(const Expr& target, const std::vector<const Expr*>& args, int line, bool statement) {
    if (target.kind == Expr::Member)
        return methodOnValue(target, args, line, statement);
    if (target.kind == Expr::RaiseEvent)
        return raiseEvent(target, statement);
    if (target.kind != Expr::Name) {
        compileError(15, line);
    }
    const QString& name = target.text;
    if (const Var* v = lookupVar(name)) {
        if (v->type.k == TK::Array && args.empty() && !statement)
            return varNode(*v);
        compileError(15, line, name);
    }
    static const struct {
        const char* n;
        Special s;
    } specials[] = {{"print", Special::Print}, {"input", Special::Input}, {"ubound", Special::UBound},
                    {"array", Special::Array}, {"microseconds", Special::Microseconds},
                    {"ticks", Special::Ticks}, {"rnd", Special::Rnd}, {"endofline", Special::EndOfLine}};
    if (inClass()) {
        std::vector<Candidate> own = instanceCands(*curClass_, name);
        if (!own.empty())
            return methodCall(name, own, nullptr, true, args, line, statement);
        own = sharedCands(curClass_, name);
        if (!own.empty())
            return methodCall(name, own, nullptr, false, args, line, statement);
    }
    std::vector<Candidate> cands;
    auto it = methods_.find(key(name));
    if (it != methods_.end())
        for (const MethodInfo& mi : it.value())
            cands.push_back({&mi.def->params, &mi.def->defaults, mi.def->result, mi.def, nullptr, false});
    if (cands.empty() && cmds_) {
        if (const auto* list = cmds_->find(name))
            for (const Command* c : *list)
                cands.push_back({&c->params, nullptr, c->result, nullptr, c, false});
    }
    if (cands.empty()) {
        for (const auto& sp : specials)
            if (name.compare(QLatin1String(sp.n), Qt::CaseInsensitive) == 0)
                return special(sp.s, args, line, statement);
        if (const auto* list = builtinTable().find(name))
            for (const Command* c : *list)
                cands.push_back({&c->params, nullptr, c->result, nullptr, c, true});
    }
    if (cands.empty())
        compileError(11, line, name);
    return resolve(name, cands, args, line, statement);
}

ENodeP Compiler::resolve(const QString& name, std::vector<Candidate>& cands, const std::vector<const Expr*>& args,
                         int line, bool statement) {
    // Bind the arguments once.
    std::vector<ENodeP> bound;
    for (const Expr* a : args)
        bound.push_back(a ? expr(*a) : nullptr);
    const int n = int(args.size());
    int best = -1, bestCost = 1 << 30, ties = 0;
    bool arityFits = false;
    int minArgs = 1 << 30, maxArgs = 0;
    for (size_t ci = 0; ci < cands.size(); ++ci) {
        const auto& ps = *cands[ci].params;
        const int np = int(ps.size());
        const bool pa = np > 0 && ps.back().paramArray;
        int required = 0;
        for (int k = 0; k < np; ++k)
            if (!(pa && k == np - 1) && !(cands[ci].defaults && (*cands[ci].defaults)[size_t(k)]))
                required = k + 1;
        minArgs = std::min(minArgs, required);
        maxArgs = std::max(maxArgs, pa ? 1 << 20 : np);
        if (n < required || (!pa && n > np))
            continue;
        arityFits = true;
        int total = 0;
        bool ok = true;
        for (int k = 0; k < n && ok; ++k) {
            const ParamInfo& p = ps[size_t(std::min(k, np - 1))];
            if (!bound[size_t(k)]) {
                ok = k < np && !(pa && k == np - 1) && cands[ci].defaults && (*cands[ci].defaults)[size_t(k)];
                continue;
            }
            const Type& at = bound[size_t(k)]->type;
            if (p.byRef) {
                ok = at == p.type;
                continue;
            }
            // An array passed whole to a ParamArray of the same element type
            if (pa && k == np - 1 && n == np && at.k == TK::Array && at.dims == 1 && at.elem == p.type.k)
                continue;
            const int c = cost(at, p.type);
            if (c < 0)
                ok = false;
            else
                total += c;
        }
        if (!ok)
            continue;
        if (total < bestCost) {
            best = int(ci);
            bestCost = total;
            ties = 0;
        } else if (total == bestCost) {
            ++ties;
        }
    }
    if (best < 0) {
        if (!arityFits) {
            if (cands.size() == 1)
                compileError(n > maxArgs ? 6 : 7, line, name);
            compileError(8, line, name);
        }
        compileError(9, line, name);
    }
    if (ties)
        compileError(24, line, name);
    const Candidate& c = cands[size_t(best)];
    if (statement && c.builtin && c.result.k != TK::Void)
        compileError(31, line, name);
    if (!statement && c.result.k == TK::Void)
        compileError(67, line, name);
    const auto& ps = *c.params;
    const int np = int(ps.size());
    const bool pa = np > 0 && ps.back().paramArray;
    std::vector<ENodeP> out;
    std::vector<std::unique_ptr<LNode>> refs;
    bool wholeArray = false;
    for (int k = 0; k < std::max(n, pa ? np - 1 : np); ++k) {
        const ParamInfo& p = ps[size_t(std::min(k, np - 1))];
        if (k >= n || !bound[size_t(k)]) {
            if (pa && k == np - 1)
                break;
            // default value (script methods): a copy of the default's constant
            const ENode* d = (*c.defaults)[size_t(k)].get();
            auto* cd = dynamic_cast<const Const*>(d);
            out.push_back(std::make_unique<Const>(cd ? cd->v : Value::initial(p.type), p.type));
            refs.push_back(nullptr);
            continue;
        }
        ENodeP a = std::move(bound[size_t(k)]);
        if (p.byRef) {
            if (!a->isLValue() || static_cast<LNode*>(a.get())->readOnly)
                compileError(21, line, name);
            refs.push_back(lvalue(*args[size_t(k)], line));
            out.push_back(std::move(a));
            continue;
        }
        if (pa && k == np - 1 && n == np && a->type.k == TK::Array && a->type.elem == p.type.k) {
            wholeArray = true;
            out.push_back(std::move(a));
            refs.push_back(nullptr);
            continue;
        }
        out.push_back(convert(std::move(a), p.type, line, 9));
        refs.push_back(nullptr);
    }
    if (c.method) {
        auto node = std::make_unique<CallMethod>();
        node->m = c.method;
        node->type = c.result;
        node->refs = std::move(refs);
        node->paramArrayArgs = pa && !wholeArray;
        node->args = std::move(out);
        return node;
    }
    if (wholeArray) {
        // Spread the array's items into the call at run time.
        struct Spread : ENode {
            const Command* c;
            std::vector<ENodeP> args;
            bool builtin;
            Value eval(Frame& f) override {
                std::vector<Value> a;
                for (size_t k = 0; k + 1 < args.size(); ++k)
                    a.push_back(args[k]->eval(f));
                Value arr = args.back()->eval(f);
                if (arr.o)
                    for (const Value& v : static_cast<ArrayObj*>(arr.o.get())->data)
                        a.push_back(v);
                Value out;
                c->invoke(builtin ? nullptr : f.ex->ctx, a.data(), int(a.size()), out);
                return out;
            }
        };
        auto node = std::make_unique<Spread>();
        node->c = c.command;
        node->builtin = c.builtin;
        node->type = c.result;
        node->args = std::move(out);
        return node;
    }
    auto node = std::make_unique<CallCommand>();
    node->c = c.command;
    node->builtin = c.builtin;
    node->type = c.result;
    node->refs = std::move(refs);
    node->args = std::move(out);
    return node;
}

ENodeP Compiler::special(Special sp, const std::vector<const Expr*>& args, int line, bool statement) {
    auto need = [&](size_t lo, size_t hi) {
        if (args.size() < lo) compileError(7, line);
        if (args.size() > hi) compileError(6, line);
        for (const Expr* a : args) if (!a) compileError(1, line);
    };
    struct Fn : ENode {
        std::function<Value(Frame&)> fn;
        Value eval(Frame& f) override { return fn(f); }
    };
    auto fn = std::make_unique<Fn>();
    switch (sp) {
    case Special::Print: {
        need(0, 1);
        std::shared_ptr<ENode> a;
        if (!args.empty()) {
            ENodeP x = expr(*args[0]);
            if (x->type.k != TK::String && x->type.k != TK::Variant) compileError(9, line, QStringLiteral("Print takes text"));
            a = convert(std::move(x), TK::String, line);
        }
        fn->type = TK::Void;
        fn->fn = [a](Frame& f) { f.ex->print(a ? a->s(f) : QString()); return Value(); };
        if (!statement) compileError(67, line);
        return fn;
    }
    case Special::Input: {
        need(0, 1);
        std::shared_ptr<ENode> a;
        if (!args.empty()) a = convert(expr(*args[0]), TK::String, line, 9);
        fn->type = TK::String;
        fn->fn = [a](Frame& f) { return Value::ofStr(f.ex->input(a ? a->s(f) : QString())); };
        return fn;
    }
    case Special::UBound: {
        need(1, 2);
        std::shared_ptr<ENode> a = expr(*args[0]);
        if (a->type.k != TK::Array) compileError(9, line, QStringLiteral("UBound needs an array"));
        std::shared_ptr<ENode> d;
        if (args.size() > 1) d = intExpr(*args[1], 9);
        fn->type = TK::Integer;
        fn->fn = [a, d](Frame& f) {
            Value v = a->eval(f);
            ArrayObj* o = arrayOf(v);
            const std::int64_t k = d ? d->i(f) : 1;
            if (k < 1 || k > o->dims) throw fw::OutOfBoundsException(QStringLiteral("No dimension %1").arg(k));
            return Value::ofInt(o->ub[k - 1]);
        };
        if (statement) compileError(31, line);
        return fn;
    }
    case Special::Array: {
        if (args.empty()) compileError(7, line);
        std::vector<std::shared_ptr<ENode>> items;
        std::vector<ENodeP> bound;
        Type t;
        for (const Expr* a : args) {
            if (!a) compileError(1, line);
            bound.push_back(expr(*a));
            const Type& bt = bound.back()->type;
            if (t.k == TK::Void) t = bt;
            else if (t != bt) {
                if (t.isNumeric() && bt.isNumeric()) t = (t.isReal() || bt.isReal()) ? Type(TK::Double) : Type(TK::Integer);
                else compileError(2, line);
            }
        }
        if (t.k == TK::Array) compileError(129, line);
        for (auto& b : bound) items.push_back(convert(std::move(b), t, line, 2));
        fn->type = Type::array(t, 1);
        fn->fn = [items, t](Frame& f) {
            auto arr = newArray(t, 1);
            arr->ub[0] = std::int64_t(items.size()) - 1;
            for (const auto& it : items) arr->data.push_back(it->eval(f));
            Value v; v.t = TK::Array; v.o = std::move(arr);
            return v;
        };
        return fn;
    }
    case Special::Microseconds:
    case Special::Ticks: {
        need(0, 0);
        const bool micro = sp == Special::Microseconds;
        fn->type = micro ? Type(TK::Double) : Type(TK::Integer);
        fn->fn = [micro](Frame&) {
            static QElapsedTimer timer = [] { QElapsedTimer t; t.start(); return t; }();
            const qint64 ns = timer.nsecsElapsed();
            return micro ? Value::ofDouble(double(ns) / 1000.0) : Value::ofInt(ns / (1000000000 / 60));
        };
        return fn;
    }
    case Special::Rnd:
        need(0, 0);
        fn->type = TK::Double;
        fn->fn = [](Frame&) { return Value::ofDouble(QRandomGenerator::global()->generateDouble()); };
        return fn;
    case Special::EndOfLine:
        need(0, 0);
        return std::make_unique<Const>(Value::ofStr(QStringLiteral("\n")), TK::String);
    case Special::None: break;
    }
    compileError(11, line);
}

// arr.Append x, arr.Insert i, x, arr.Remove i, arr.IndexOf(x), arr.Pop, arr.Sort, arr.Ubound
ENodeP Compiler::methodOnValue(const Expr& target, const std::vector<const Expr*>& args, int line, bool statement) {
    bool viaSuper = false;
    if (const ClassInfo* owner = staticOwner(*target.lhs, viaSuper))
        return classMember(*owner, nullptr, viaSuper, target.text, &args, line, statement);
    ENodeP obj = expr(*target.lhs);
    if (const ClassInfo* ci = classOf(obj->type))
        return classMember(*ci, std::move(obj), false, target.text, &args, line, statement);
    const QString m = target.text.toLower();
    if (obj->type.k != TK::Array) {
        if (isException(obj->type) && args.empty()) return member(target);
        compileError(11, line, target.text);
    }
    const Type et = obj->type.element();
    const bool oneDim = obj->type.dims == 1;
    std::shared_ptr<ENode> a(std::move(obj));
    std::vector<std::shared_ptr<ENode>> xs;
    for (const Expr* x : args) { if (!x) compileError(1, line); xs.push_back(expr(*x)); }
    struct Fn : ENode {
        std::function<Value(Frame&)> fn;
        Value eval(Frame& f) override { return fn(f); }
    };
    auto fn = std::make_unique<Fn>();
    auto arity = [&](size_t k) { if (xs.size() < k) compileError(7, line); if (xs.size() > k) compileError(6, line); };
    auto conv = [&](size_t k, const Type& t) {
        ENode* raw = xs[k].get();
        (void)raw;
        // rebind: shared_ptr → unique for convert
        struct Hold : ENode { std::shared_ptr<ENode> p; Value eval(Frame& f) override { return p->eval(f); }
            std::int64_t i(Frame& f) override { return p->i(f); } double d(Frame& f) override { return p->d(f); }
            bool b(Frame& f) override { return p->b(f); } QString s(Frame& f) override { return p->s(f); } };
        auto h = std::make_unique<Hold>(); h->type = xs[k]->type; h->p = xs[k];
        xs[k] = convert(std::move(h), t, line, 9);
    };
    if (m == QLatin1String("append") || m == QLatin1String("add")) {
        arity(1); conv(0, et); if (!oneDim) compileError(9, line);
        auto x = xs[0];
        fn->type = TK::Void;
        fn->fn = [a, x](Frame& f) { Value v = a->eval(f); Value item = x->eval(f); ArrayObj* o = arrayOf(v); o->data.push_back(std::move(item)); o->ub[0]++; return Value(); };
    } else if (m == QLatin1String("insert") || m == QLatin1String("addat")) {
        arity(2); conv(0, TK::Integer); conv(1, et); if (!oneDim) compileError(9, line);
        auto i = xs[0], x = xs[1];
        fn->type = TK::Void;
        fn->fn = [a, i, x](Frame& f) { Value v = a->eval(f); ArrayObj* o = arrayOf(v); const std::int64_t k = i->i(f);
            if (k < 0 || k > o->count()) throw fw::OutOfBoundsException(QStringLiteral("Index %1 is outside the array").arg(k));
            o->data.insert(o->data.begin() + k, x->eval(f)); o->ub[0]++; return Value(); };
    } else if (m == QLatin1String("remove") || m == QLatin1String("removeat")) {
        arity(1); conv(0, TK::Integer); if (!oneDim) compileError(9, line);
        auto i = xs[0];
        fn->type = TK::Void;
        fn->fn = [a, i](Frame& f) { Value v = a->eval(f); ArrayObj* o = arrayOf(v); const std::int64_t k = i->i(f);
            if (k < 0 || k >= o->count()) throw fw::OutOfBoundsException(QStringLiteral("Index %1 is outside the array").arg(k));
            o->data.erase(o->data.begin() + k); o->ub[0]--; return Value(); };
    } else if (m == QLatin1String("pop")) {
        arity(0); if (!oneDim) compileError(9, line);
        fn->type = et;
        fn->fn = [a](Frame& f) { Value v = a->eval(f); ArrayObj* o = arrayOf(v);
            if (o->data.empty()) throw fw::OutOfBoundsException(QStringLiteral("The array is empty"));
            Value r = std::move(o->data.back()); o->data.pop_back(); o->ub[0]--; return r; };
    } else if (m == QLatin1String("indexof")) {
        arity(1); conv(0, et); if (!oneDim) compileError(9, line);
        auto x = xs[0];
        fn->type = TK::Integer;
        fn->fn = [a, x](Frame& f) { Value v = a->eval(f); ArrayObj* o = arrayOf(v); const fw::Variant want = toVariant(x->eval(f));
            for (size_t k = 0; k < o->data.size(); ++k)
                if (toVariant(o->data[k]).equals(want)) return Value::ofInt(std::int64_t(k));
            return Value::ofInt(-1); };
    } else if (m == QLatin1String("sort")) {
        arity(0);
        if (!oneDim || !(et.isNumeric() || et.k == TK::String)) compileError(52, line);
        fn->type = TK::Void;
        const bool text = et.k == TK::String, real = et.isReal();
        fn->fn = [a, text, real](Frame& f) { Value v = a->eval(f); ArrayObj* o = arrayOf(v);
            std::stable_sort(o->data.begin(), o->data.end(), [text, real](const Value& x, const Value& y) {
                if (text) return fw::compareText(x.s, y.s) < 0;
                if (real) return x.d < y.d;
                return x.i < y.i; });
            return Value(); };
    } else if (m == QLatin1String("ubound") || m == QLatin1String("lastindex") || m == QLatin1String("lastrowindex")) {
        arity(0);
        fn->type = TK::Integer;
        fn->fn = [a](Frame& f) { Value v = a->eval(f); return Value::ofInt(arrayOf(v)->ub[0]); };
    } else if (m == QLatin1String("count")) {
        arity(0);
        fn->type = TK::Integer;
        fn->fn = [a](Frame& f) { Value v = a->eval(f); return Value::ofInt(arrayOf(v)->count()); };
    } else {
        compileError(11, line, target.text);
    }
    if (!statement && fn->type.k == TK::Void) compileError(67, line);
    return fn;
}

} // namespace

std::shared_ptr<Program> compileProgram(const QString& source, const CommandTable* commands) {
    std::unique_ptr<ast::Program> tree = parse(source);
    Compiler c(*tree, commands);
    return c.run();
}

} // namespace fw::script
