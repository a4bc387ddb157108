// Members of script classes, objects and exceptions; New.
#include "framework/script/Compiler.h"

namespace fw::script::compiler {

using namespace nodes;

// Looks in this class alone, without walking to the parent as the two searches below do. A null
// class gives null, so callers need not test it.
const Var* Compiler::findFieldIn(const ClassInfo* ci, const QString& name) {
    return ci ? ci->fields.find(name) : nullptr;
}

// The nearest class wins, so a shared field hides one of the same name further up.
const Var* Compiler::findSharedIn(const ClassInfo* ci, const QString& name) {
    for (; ci; ci = ci->parent)
        if (const Var* f = ci->sharedFields.find(name))
            return f;
    return nullptr;
}

const Compiler::ClassInfo::Prop* Compiler::findPropIn(const ClassInfo* ci, const QString& name) {
    for (; ci; ci = ci->parent)
        if (const ClassInfo::Prop* p = ci->props.find(name))
            return p;
    return nullptr;
}

// The shared methods of a name in the class and its parents.
std::vector<Compiler::Candidate> Compiler::sharedCands(const ClassInfo* ci, const QString& name) const {
    std::vector<Candidate> out;
    for (; ci; ci = ci->parent) {
        // Methods are filed under key(name), so the lookup has to go through the same function.
        // Candidates of the class itself come before those of its parents.
        auto it = ci->methods.find(key(name));
        if (it != ci->methods.end())
            for (const MethodInfo& mi : it.value())
                if (mi.def->shared)
                    out.push_back({&mi.def->params, &mi.def->defaults, mi.def->result, mi.def, nullptr, false});
    }
    return out;
}

// The instance methods of a name that calls see (events are raised, not called).
std::vector<Compiler::Candidate> Compiler::instanceCands(const ClassInfo& ci, const QString& name) {
    // The class's table also covers inherited methods, so there is no walk to the parents here.
    // The candidates point into the method definitions, which belong to prog_ and must stay in
    // place while a call is resolved.
    std::vector<Candidate> out;
    for (size_t k : ci.vtable.named(name))
        if (const MethodDef* d = ci.vtable[k]; !d->isEvent)
            out.push_back({&d->params, &d->defaults, d->result, d, nullptr, false});
    return out;
}

const Var* Compiler::findField(const QString& name) const {
    // Answers inside a method of a class, shared ones included; meNode then reports the misuse of
    // a field there.
    if (!curClass_ || !current_)
        return nullptr;
    return findFieldIn(curClass_, name);
}

// A Private member is the class's own; a Protected one its subclasses'
// too. Anywhere else it is error `err` (53 a field or property, 54 a
// method, 109 a constructor).
void Compiler::checkAccess(ast::Access access, const ClassRt* owner, Err err, int line, const QString& name) const {
    if (access == ast::Access::Public)
        return;
    // The test compares classes, not objects: a method may use the private members of another
    // object of its own class. With B derived from A, code in B fails the first test for a member
    // of A, and the walk to the parents then admits it if it is Protected but not if it is
    // Private.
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

// Null passes through unchecked, so the call can wrap a search directly and the caller still sees
// that nothing was found.
const Var* Compiler::usable(const Var* v, int line) const {
    if (v)
        checkAccess(v->access, v->owner, Err::ProtectedProperty, line, v->name);
    return v;
}

const Compiler::ClassInfo::Prop* Compiler::usable(const ClassInfo::Prop* p, int line) const {
    if (p)
        checkAccess(p->access, p->owner, Err::ProtectedProperty, line, p->name);
    return p;
}

void Compiler::usable(const MethodDef* m, int line) const {
    // A constructor is an ordinary method known by its name, which here just selects the error.
    const bool ctor = fw::sameText(m->name, QStringLiteral("Constructor"));
    checkAccess(m->access, m->cls, ctor ? Err::ProtectedConstructor : Err::ProtectedMethod, line, m->name);
}

// Me, for a use that needs the object: in a shared method that is the error
// `sharedErr` (SharedMethodUsesField or SharedMethodUsesMethod, or Self/Me
// outside a class for the bare word); in a shared accessor the accessor's
// counterpart of the first two.
ENodeP Compiler::meNode(Err sharedErr) {
    // Errors are placed at line_, so callers set it first. Other errors than the two mapped below,
    // such as that for a bare Me, are reported as given even in an accessor.
    if (inShared()) {
        if (current_->accessor && sharedErr == Err::SharedMethodUsesField)
            compileError(Err::SharedAccessorUsesField, line_);
        if (current_->accessor && sharedErr == Err::SharedMethodUsesMethod)
            compileError(Err::SharedAccessorUsesMethod, line_);
        compileError(sharedErr, line_);
    }
    // Me is an ordinary local slot of the running method, typed as the class being compiled;
    // curClass_ and current_ must both be set. It is marked read-only, as Me is no variable of the
    // script's own.
    auto n = std::make_unique<Local>(current_->meSlot, Type::object(curClass_->name));
    n->readOnly = true;
    return n;
}

// A call of a method found in a class: through `obj` (the object's own
// version runs when `virt`), or without an object when it is shared.
ENodeP Compiler::methodCall(const QString& name, std::vector<Candidate>& cands, ENodeP obj, bool virt,
                            const std::vector<const Expr*>& args, int line, bool statement) {
    // The overload is picked first and its access checked afterwards, because methods of one name
    // can differ in access. Compiling the arguments has moved line_, so it is set back before
    // meNode may need it.
    ENodeP r = resolve(name, cands, args, line, statement);
    line_ = line;
    // Relies on the candidates all being methods, for which resolve hands back a CallMethod.
    auto* cm = static_cast<CallMethod*>(r.get());
    usable(cm->m, line);
    // A shared method gets no Me. An object passed along is dropped here, so the expression for it
    // is not evaluated.
    if (!cm->m->shared) {
        cm->self = obj ? std::move(obj) : meNode(Err::SharedMethodUsesMethod);
        cm->virt = virt;
    }
    return r;
}

ENodeP Compiler::propGet(const ClassInfo::Prop& p, ENodeP obj, int line) {
    line_ = line;
    // Reading a property is a call of its getter without arguments; a property that has none can't
    // be read. For a shared property the object is ignored.
    if (!p.get)
        compileError(Err::PropertyNotReadable, line, p.name);
    auto n = std::make_unique<CallMethod>();
    n->m = p.get;
    n->type = p.type;
    if (!p.shared)
        n->self = obj ? std::move(obj) : meNode(Err::SharedMethodUsesField);
    return n;
}

ENodeP Compiler::propSet(const ClassInfo::Prop& p, ENodeP obj, ENodeP value, int line) {
    line_ = line;
    // Assigning is a call of the setter with the value as its argument, so a property without a
    // setter can't be assigned.
    if (!p.set)
        compileError(Err::PropertyNotAssignable, line, p.name);
    auto n = std::make_unique<CallMethod>();
    n->m = p.set;
    n->type = TK::Void;
    if (!p.shared)
        n->self = obj ? std::move(obj) : meNode(Err::SharedMethodUsesField);
    // The value takes the type of the setter's first parameter. `refs` runs parallel to `args`,
    // and the null entry says that no variable is passed by reference.
    n->args.push_back(convert(std::move(value), p.set->params[0].type, line));
    n->refs.push_back(nullptr);
    return n;
}

// Me's parent class for Super.Member.
const Compiler::ClassInfo* Compiler::superClass(int line) {
    if (!inClass())
        compileError(Err::SuperOutsideClass, line);
    if (!curClass_->parent)
        compileError(Err::SuperWithoutParent, line);
    return curClass_->parent;
}

// Cls.Member, Super.Member or obj.Member of a script class; `obj` is null
// for Cls. and Super. (Super uses Me and calls the parent's own version).
ENodeP Compiler::classMember(const ClassInfo& ci, ENodeP obj, bool viaSuper, const QString& name,
                             const std::vector<const Expr*>* args, int line, bool statement) {
    // A null `obj` stands for both Cls. and Super., and viaSuper tells them apart. The search goes
    // through fields, shared fields, properties, instance methods and shared methods, and the
    // first hit decides. Through the class name alone, an instance member is an error that depends
    // on whether the code is in a shared method.
    const bool viaClass = !obj && !viaSuper;
    if (const Var* f = usable(findFieldIn(&ci, name), line)) {
        if (viaClass)
            compileError(inShared() ? Err::SharedMethodUsesField : Err::UndefinedIdentifier, line, name);
        line_ = line;
        ENodeP n = fieldNode(obj ? std::move(obj) : meNode(Err::SharedMethodUsesField), *f);
        // Null `args` means that no parentheses were written. When they are there, a field's value
        // is indexed, so it has to be an array. Shared fields and properties below work the same
        // way.
        return args ? elementOf(std::move(n), *args, line, Err::NotAFunction) : std::move(n);
    }
    if (const Var* f = usable(findSharedIn(&ci, name), line)) {
        ENodeP n = std::make_unique<SharedField>(f->slot, f->type);
        return args ? elementOf(std::move(n), *args, line, Err::NotAFunction) : std::move(n);
    }
    if (const ClassInfo::Prop* p = usable(findPropIn(&ci, name), line)) {
        if (viaClass && !p->shared)
            compileError(inShared() ? Err::SharedMethodUsesField : Err::UndefinedIdentifier, line, name);
        ENodeP n = propGet(*p, std::move(obj), line);
        return args ? elementOf(std::move(n), *args, line, Err::NotAFunction) : std::move(n);
    }
    const std::vector<const Expr*> none;
    std::vector<Candidate> cands = instanceCands(ci, name);
    if (!cands.empty()) {
        if (viaClass)
            compileError(inShared() ? Err::SharedMethodUsesMethod : Err::UndefinedIdentifier, line, name);
        // Super turns off the choice by the object's class. With it on, an override calling
        // Super.X would reach itself again and recurse without end.
        return methodCall(name, cands, std::move(obj), !viaSuper, args ? *args : none, line, statement);
    }
    // Reached when there is no instance method of the name, so one instance method hides the
    // shared overloads.
    cands = sharedCands(&ci, name);
    if (cands.empty())
        compileError(Err::UndefinedIdentifier, line, name);
    return methodCall(name, cands, nullptr, false, args ? *args : none, line, statement);
}

// An element of an array-valued value: a(i, j), m(i, j); `notArray` is the
// error when the value is no array.
ENodeP Compiler::elementOf(ENodeP arr, const std::vector<const Expr*>& args, int line, Err notArray) {
    // The number of indexes must equal the number of dimensions: a(1, 2) on an array of one
    // dimension has too many, b(1) on one of two has too few.
    if (arr->type.k != TK::Array)
        compileError(notArray, line);
    if (int(args.size()) != arr->type.dims)
        compileError(int(args.size()) < arr->type.dims ? Err::TooFewSubscripts : Err::TooManySubscripts, line);
    std::vector<ENodeP> idx;
    idx.reserve(args.size());
    for (const Expr* a : args) {
        // A null argument is one left out between the commas, which an index does not allow.
        if (!a)
            compileError(Err::Syntax, line);
        idx.push_back(intExpr(*a, Err::BoundsNotInteger));
    }
    return Elem::make(std::move(arr), std::move(idx));
}

// The class a member expression's left side names statically (Cls. or
// Super.); null when it is an ordinary value.
const Compiler::ClassInfo* Compiler::staticOwner(const Expr& lhs, bool& viaSuper) {
    viaSuper = false;
    if (isSuper(lhs)) {
        viaSuper = true;
        return superClass(lhs.line);
    }
    // Variables, fields, shared fields and properties hide a class of the same name, in line with
    // how exprInner reads a bare name. If the name is no class either, findClass gives null and
    // the caller compiles the left side as a value.
    if (lhs.kind == Expr::Name && !lookupVar(lhs.text) && !findField(lhs.text)
        && !(inClass() && (findSharedIn(curClass_, lhs.text) || findPropIn(curClass_, lhs.text))))
        return findClass(lhs.text);
    return nullptr;
}

// RaiseEvent Name(args) inside a method of a class that has the event.
ENodeP Compiler::raiseEvent(const Expr& e, bool statement) {
    if (!inClass())
        compileError(Err::EventOutsideClass, e.line);
    std::vector<Candidate> cands;
    // Events sit in the same table as methods, but instanceCands skips them, so they are reached
    // here and not by a normal call.
    for (size_t k : curClass_->vtable.events(e.text)) {
        const MethodDef* d = curClass_->vtable[k];
        cands.push_back({&d->params, &d->defaults, d->result, d, nullptr, false});
    }
    if (cands.empty())
        compileError(Err::UndefinedIdentifier, e.line, e.text);
    std::vector<const Expr*> args;
    for (const auto& a : e.args)
        args.push_back(a.get());
    ENodeP r = resolve(e.text, cands, args, e.line, statement);
    line_ = e.line;
    auto* cm = static_cast<CallMethod*>(r.get());
    // An event is raised on Me, with the object's own version running. In a shared method meNode
    // therefore turns it into an error.
    cm->self = meNode(Err::SharedMethodUsesMethod);
    cm->virt = true;
    return r;
}

std::unique_ptr<LNode> Compiler::fieldNode(ENodeP obj, const Var& v) {
    // The result can be assigned to as well as read. It holds the object's expression and the
    // field's slot, so the object is worked out each time the node runs.
    auto n = std::make_unique<Field>();
    n->obj = std::move(obj);
    n->k = v.slot;
    n->type = v.type;
    return n;
}

// obj.Name(args) on an object of a script class: the object's own version runs.
ENodeP Compiler::classCall(ENodeP obj, const ClassInfo& ci, const QString& name, const std::vector<const Expr*>& args,
                           int line, bool statement) {
    // Instance methods come first and shared ones are a fallback, for which the object is let go.
    // Unlike classMember, this does not look at fields or properties.
    std::vector<Candidate> cands = instanceCands(ci, name);
    if (cands.empty()) {
        cands = sharedCands(&ci, name);
        obj.reset();
    }
    if (cands.empty())
        compileError(Err::UndefinedIdentifier, line, name);
    return methodCall(name, cands, std::move(obj), true, args, line, statement);
}

ENodeP Compiler::newObject(const QString& cls, const std::vector<ast::ExprP>& args, int line) {
    if (findEnum(cls))
        compileError(Err::NewEnumeration, line, cls);
    // Script classes are looked up before the exception kinds, so a script class wins over an
    // exception kind of the same name.
    if (const ClassInfo* ci = findClass(cls)) {
        if (ci->isInterface)
            compileError(Err::NewInterface, line, cls);
        auto n = std::make_unique<NewObject>();
        n->cls = ci->rt;
        n->type = Type::object(ci->name);
        std::vector<Candidate> cands;
        for (size_t k : ci->vtable.named(QStringLiteral("Constructor"))) {
            const MethodDef* d = ci->vtable[k];
            cands.push_back({&d->params, &d->defaults, d->result, d, nullptr, false});
        }
        // Without a constructor New takes no arguments, and the object needs no call after it is
        // made.
        if (cands.empty()) {
            if (!args.empty())
                compileError(Err::TooManyParameters, line);
            return n;
        }
        std::vector<const Expr*> a;
        for (const auto& x : args)
            a.push_back(x.get());
        // The constructor reads its Me from this hidden slot, so the new object has to be stored
        // there before the constructor runs. That way the constructor and the result of New refer
        // to the same object.
        n->slot = hiddenSlot(n->type);
        ENodeP r = resolve(QStringLiteral("Constructor"), cands, a, line, true);
        usable(static_cast<CallMethod*>(r.get())->m, line);
        // Ownership passes from the general node pointer to the typed one. The cast holds because
        // the candidates are all methods.
        n->ctor.reset(static_cast<CallMethod*>(r.release()));
        n->ctor->self = slotNode(n->slot, n->type);
        return n;
    }
    // What remains must be an exception. A class known to cmds_ exists but can't be created by
    // New, which gets its own error; cmds_ may be null, and then the class is simply unknown.
    if (!isExceptionKind(cls) && cls.compare(QLatin1String("Exception"), Qt::CaseInsensitive) != 0) {
        if (cmds_ && cmds_->hasClass(cls))
            compileError(Err::NewNotAllowed, line, cls);
        compileError(Err::NoSuchClass, line, cls);
    }
    // "Exception", in any case of letters, creates a RuntimeException, and the static type of the
    // expression is RuntimeException too.
    const QString kind = cls.compare(QLatin1String("Exception"), Qt::CaseInsensitive) == 0 ? QStringLiteral("RuntimeException") : cls;
    struct NewExc : ENode {
        QString kind;
        ENodeP msg, num;
        Value eval(Frame& f) override {
            // Message and number are optional: left out, they are an empty text and 0.
            return Value::ofObject(ExceptionObj::from(makeException(kind, msg ? msg->s(f) : QString(), num ? int(num->i(f)) : 0)));
        }
    };
    auto n = std::make_unique<NewExc>();
    n->kind = kind;
    n->type = Type::object(kind);
    if (args.size() > 2)
        compileError(Err::TooManyParameters, line);
    // A null entry is an argument left out, so the number can be given without a message.
    if (!args.empty() && args[0])
        n->msg = convert(expr(*args[0]), TK::String, line, Err::IncompatibleParameters);
    if (args.size() > 1 && args[1])
        n->num = convert(expr(*args[1]), TK::Integer, line, Err::IncompatibleParameters);
    return n;
}

ENodeP Compiler::member(const Expr& e) {
    // Enumerations come first unless a variable has the name. The member becomes a constant of the
    // enumeration's base type, so for a member A = 3 the expression E.A is compiled as 3 and can
    // serve as the value of a later enumeration's member.
    if (e.lhs->kind == Expr::Name && !lookupVar(e.lhs->text)) {
        if (const EnumInfo* en = findEnum(e.lhs->text)) {
            if (const std::int64_t* v = en->members.find(e.text))
                return std::make_unique<Const>(Value::ofInt(*v, en->base.k), en->base);
            compileError(Err::UndefinedIdentifier, e.line, e.text);
        }
    }
    // The left side is tried as a class name or Super before it is compiled as a value, since a
    // class name alone is not an expression with a value. After that its type decides: script
    // class, exception or array.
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
                // `v` keeps the exception alive while the raw pointer taken from it is used. A
                // variable of an exception type may still be Nil, which is found out at run time.
                Value v = obj->eval(f);
                auto* x = dynamic_cast<ExceptionObj*>(v.objPtr());
                if (!x || !x->ex)
                    throw fw::NilObjectException(QStringLiteral("The exception is Nil"));
                if (which == 0)
                    return Value::ofStr(x->ex->message());
                if (which == 1)
                    return Value::ofInt(x->ex->errorNumber());
                // The stack is handed to the script as one text, with an entry on each line.
                return Value::ofStr(x->ex->stack().join(QLatin1Char('\n')));
            }
        };
        auto n = std::make_unique<ExcField>();
        n->obj = std::move(obj);
        // `which` is 0 from the start, so Message needs nothing but its type.
        if (e.text.compare(QLatin1String("message"), Qt::CaseInsensitive) == 0) {
            n->type = TK::String;
        } else if (e.text.compare(QLatin1String("errornumber"), Qt::CaseInsensitive) == 0) {
            n->which = 1;
            n->type = TK::Integer;
        } else if (e.text.compare(QLatin1String("stack"), Qt::CaseInsensitive) == 0) {
            n->which = 2;
            n->type = TK::String;
        } else {
            compileError(Err::UndefinedIdentifier, e.line, e.text);
        }
        return n;
    }
    if (obj->type.k == TK::Array)
        return methodOnValue(e, {}, e.line, false);
    compileError(Err::UndefinedIdentifier, e.line, e.text);
}

// Compiles obj.Message = value and obj.ErrorNumber = value. Stack can be read through member() but
// not assigned, so it ends in the error below.
std::unique_ptr<SNode> Compiler::exceptionSetter(ENodeP obj, const QString& name, const Expr& value, int line) {
    struct SetExc : SNode {
        ENodeP obj, value;
        bool number = false;
        Flow exec(Frame& f) override {
            // The exception is worked out and tested for Nil before the right side runs, so on Nil
            // the value is not evaluated. Holding `v` keeps the exception in place even if
            // evaluating the value changes the variable it came from.
            Value v = obj->eval(f);
            auto* x = dynamic_cast<ExceptionObj*>(v.objPtr());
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
        // Converting here lets exec read the value directly as text, or as a whole number when
        // `number` is set.
        n->value = convert(expr(value), TK::String, line);
    } else if (name.compare(QLatin1String("errornumber"), Qt::CaseInsensitive) == 0) {
        n->number = true;
        n->value = convert(expr(value), TK::Integer, line);
    } else {
        compileError(Err::PropertyNotAssignable, line, name);
    }
    return n;
}

} // namespace fw::script::compiler
