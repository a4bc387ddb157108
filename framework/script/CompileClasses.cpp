// Classes: their fields, methods, properties and events.
#include <algorithm>

#include "framework/script/Compiler.h"

namespace fw::script::compiler {

using namespace nodes;

// Turns parsed class declarations into layouts and runtime classes. All names are registered
// first, so that classes can refer to each other in either order; then interfaces and parents are
// resolved and cycles refused, and only then is a class laid out. Layout recurses into parent and
// interfaces before the class itself, copies the parent's fields and method table, and lets the
// class's own members extend the fields or replace table slots. Property checks and interface work
// follow the methods, since they need the filled tables. The code relies on compileError not
// returning: pointers are used right after a failed test would have called it.
void Compiler::declareClasses() {
    for (const auto& c : p_.classes) {
        if (findClass(c->name) || findEnum(c->name))
            compileError(Err::DuplicateIdentifier, c->line, c->name);
        auto ci = std::make_unique<ClassInfo>();
        ci->ast = c.get();
        ci->name = c->name;
        ci->isInterface = c->isInterface;
        classes_.add(std::move(ci), c->name);
    }
    for (const auto& ci : classes_) {
        for (const ast::NameRef& n : ci->ast->interfaces) {
            ClassInfo* i = findClass(n.name);
            if (!i)
                compileError(Err::UndefinedIdentifier, n.line, n.name);
            if (!i->isInterface)
                compileError(Err::ImplementsClass, n.line, n.name);
            ci->interfaces.push_back(i);
            ci->interfaceLines.push_back(n.line);
        }
    }
    // Must come before declareClass, which follows interfaces before it marks a class as declared
    // and would recurse without end on a cycle.
    for (const auto& ci : classes_)
        aggregationCycle(*ci);
    for (const auto& ci : classes_) {
        const ast::ClassDecl& c = *ci->ast;
        if (c.parent.isEmpty())
            continue;
        if (fw::sameText(c.parent, c.name))
            compileError(Err::OwnSuperclass, c.parentLine);
        ci->parent = findClass(c.parent);
        if (!ci->parent || ci->parent->isInterface)
            compileError(Err::InheritsNonClass, c.parentLine, c.parent);
    }
    // A chain that reaches a class already seen to end, ends too; walking
    // each class's chain whole took time by the square of a long chain.
    for (const auto& ci : classes_) {
        // An unbroken chain has fewer ancestors than there are classes, so a count above the total
        // proves a cycle. With two classes A and B that inherit each other, the walk from A counts
        // B, A, B and fails at 3 > 2.
        size_t n = 0;
        for (const ClassInfo* p = ci->parent; p && !p->rooted; p = p->parent)
            if (++n > classes_.size())
                compileError(Err::OwnSuperclass, ci->ast->parentLine);
        // Marks the whole chain only after the walk above has ended, so a cycle is reported before
        // it could be marked as sound.
        for (ClassInfo* p = ci.get(); p && !p->rooted; p = p->parent)
            p->rooted = true;
    }
    for (const auto& ci : classes_)
        declareClass(*ci);
}

void Compiler::declareClass(ClassInfo& ci) {
    // A class may have been declared already as the parent or interface of an earlier one.
    if (ci.declared)
        return;
    // The parent must be complete here, because its fields, initial values and method table are
    // copied below.
    if (ci.parent)
        declareClass(*ci.parent);
    for (ClassInfo* i : ci.interfaces)
        declareClass(*i);
    ci.declared = true;
    auto rt = std::make_unique<ClassRt>();
    // The raw pointer stays valid when the owner moves into prog_->classes, as the object itself
    // does not move. Parents and interfaces are pushed there before the classes that use them.
    ci.rt = rt.get();
    rt->name = ci.name;
    for (const ClassInfo* i : ci.interfaces)
        rt->interfaces.push_back(i->rt);
    if (ci.isInterface) {
        declareInterface(ci);
        prog_->classes.push_back(std::move(rt));
        return;
    }
    // Inherited fields and methods keep their numbers, and the class's own come after them. With
    // two inherited fields, the first new one gets slot 2.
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
        // The object's slot comes right after the parameters: with two parameters meSlot is 2.
        // Shared methods have no object and get -1.
        def->meSlot = int(def->params.size());
        if (m->shared) {
            if (!m->handles.isEmpty())
                compileError(Err::Syntax, m->line, QStringLiteral("an event handler belongs to an object"));
            def->shared = true;
            def->meSlot = -1;
            // Shared methods get no slot in the method table, so they neither override nor can be
            // overridden.
            continue;
        }
        if (m->isEvent) {
            // The table already holds the parent's entries, so this refuses an inherited event's
            // name as well as a repeated one.
            if (!ci.vtable.events(m->name).empty())
                compileError(Err::DuplicateIdentifier, m->line, m->name);
            def->isEvent = true;
            def->eventName = m->name;
            def->vslot = int(ci.vtable.size());
            ci.vtable.push(def);
            continue;
        }
        // A handler goes into the slot of its event and must skip the override search, which would
        // give it a slot of its own.
        if (!m->handles.isEmpty()) {
            handler(ci, *m, def);
            continue;
        }
        // An override needs the same name, parameter types and ByRef flags. If the parent has
        // Foo(Integer) in slot 4, a Foo(Integer) here takes slot 4 over, while Foo(String) is
        // appended as a new overload.
        int slot = -1;
        for (size_t k : ci.vtable.named(def->name)) {
            const MethodDef* o = ci.vtable[k];
            // Event slots are left to handler(); a plain method that happens to share the name
            // does not replace one.
            if (o->isEvent || o->params.size() != def->params.size())
                continue;
            bool same = true;
            for (size_t j = 0; same && j < def->params.size(); ++j)
                same = o->params[j].type == def->params[j].type && o->params[j].byRef == def->params[j].byRef;
            if (!same)
                continue;
            // Overloads are not told apart by result alone, so a differing result is an error and
            // not a new slot.
            if (o->result != def->result)
                compileError(Err::DuplicateMethod, m->line, m->name);
            slot = int(k);
            break;
        }
        if (slot < 0) {
            slot = int(ci.vtable.size());
            ci.vtable.push(def);
        } else {
            ci.vtable.set(size_t(slot), def);
        }
        def->vslot = slot;
    }
    for (const auto& pr : ci.ast->properties)
        propertyDecl(ci, *pr);
    // Needs the methods and events of this class in place, so it cannot run before the loop above.
    memberClashes(ci);
    implementInterfaces(ci);
    // The runtime class gets its list only after overrides and handlers have taken their slots.
    rt->vtable = ci.vtable.list();
    prog_->classes.push_back(std::move(rt));
}

// Sub X(…) Handles E: fills the slot of an event a parent class declared.
void Compiler::handler(ClassInfo& ci, const ast::Method& m, MethodDef* def) {
    // A copy: filling the slot changes the places of its name.
    const std::vector<size_t> events = ci.vtable.events(m.handles);
    for (size_t k : events) {
        const MethodDef* o = ci.vtable[k];
        // Skips events of this class itself, and slots it has already filled. A second handler for
        // the same event thus finds no slot and ends in the error below. This depends on def->cls
        // being set before the call.
        if (o->cls == ci.rt)
            continue;
        bool same = o->params.size() == def->params.size();
        for (size_t j = 0; same && j < def->params.size(); ++j)
            same = o->params[j].type == def->params[j].type && o->params[j].byRef == def->params[j].byRef;
        if (!same)
            compileError(Err::IncompatibleParameters, m.line, m.handles);
        if (o->result != def->result)
            compileError(Err::DuplicateMethod, m.line, m.name);
        // Both must be set before set(), which reads them to index the slot by event. Without them
        // a further subclass could not find the event to handle it again.
        def->isEvent = true;
        def->eventName = o->eventName;
        def->vslot = int(k);
        ci.vtable.set(k, def);
        return;
    }
    compileError(Err::UndefinedIdentifier, m.handlesLine, m.handles);
}

// Property Name As T with its Get and Set.
void Compiler::propertyDecl(ClassInfo& ci, const ast::Property& p) {
    if (findFieldIn(&ci, p.name) || findSharedIn(&ci, p.name) || findPropIn(&ci, p.name))
        compileError(Err::DuplicateProperty, p.line, p.name);
    ClassInfo::Prop pi;
    pi.name = p.name;
    pi.line = p.line;
    pi.type = typeOf(p.type);
    pi.shared = p.shared;
    pi.owner = ci.rt;
    pi.access = p.access;
    auto accessor = [&](const ast::Method& m) {
        // A throwaway list keeps the accessor out of ci.methods, so it takes no part in the
        // overloads or the name clash check. It is recorded in ci.accessors instead.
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
        // Set takes exactly one by-value parameter of the property's type. The count is tested
        // first, so that params[0] exists when it is read.
        if (pi.set->params.size() != 1 || pi.set->params[0].type != pi.type || pi.set->params[0].byRef
            || pi.set->params[0].paramArray)
            compileError(Err::IncompatibleParameters, p.set->line, p.name);
    }
    ci.props.add(pi, pi.name);
}

// A field or property may not share its name with a method or an event.
void Compiler::memberClashes(const ClassInfo& ci) {
    auto check = [&](const QString& name, int line) {
        // A class's methods map holds just its own methods, so the parents have to be searched
        // too.
        for (const ClassInfo* c = &ci; c; c = c->parent) {
            if (!c->vtable.events(name).empty())
                compileError(Err::PropertyNamedLikeEvent, line, name);
            if (c->methods.contains(key(name)))
                compileError(Err::PropertyNamedLikeMethod, line, name);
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

// A field: Dim name As Type [= constant], or Dim name(bounds) As Type.
void Compiler::fieldDecl(ClassInfo& ci, const Stmt& s) {
    if (s.kind != Stmt::Dim)
        compileError(Err::Syntax, s.line, QStringLiteral("a field, a method or End Class expected"));
    if (s.asNew)
        compileError(Err::ConstantExpected, s.line);
    for (const ast::DimName& dn : s.names) {
        if (findFieldIn(&ci, dn.name) || findSharedIn(&ci, dn.name))
            compileError(Err::DuplicateProperty, dn.line, dn.name);
        // Compiled anew for each name, because convert takes the node over: in Dim a, b As Integer
        // = 3 both fields need their own.
        ENodeP init = s.init ? expr(*s.init) : nullptr;
        Type t = s.type.given() ? typeOf(s.type) : init ? init->type : Type();
        if (t.k == TK::Void || t.k == TK::Nil)
            compileError(Err::Syntax, s.line, QStringLiteral("a field needs a type"));
        Value v;
        if (dn.dims) {
            if (dn.dims > 3)
                compileError(Err::Syntax, dn.line, QStringLiteral("arrays have at most 3 dimensions"));
            // The slot is the list's size before the field is added, the same number f.slot gets
            // below. Upper bounds that are not given stay -1.
            ClassRt::ArrayField a{int(s.shared ? prog_->sharedInit.size() : ci.fields.size()), t, dn.dims, {-1, -1, -1}, dn.line};
            for (size_t k = 0; k < dn.bounds.size(); ++k) {
                ENodeP b = intExpr(*dn.bounds[k], Err::BoundsNotInteger);
                if (!b->isConst())
                    compileError(Err::ArraySizeNotConstant, dn.line);
                // The cast is valid only after the isConst test. Dim a(9) stores 9 as the first
                // upper bound.
                a.ub[k] = static_cast<Const*>(b.get())->v.i;
            }
            // From here t is the array type; the entry above had to take the element type first.
            t = Type::array(t, dn.dims);
            (s.shared ? prog_->sharedArrays : ci.rt->arrays).push_back(a);
            v = Value::initial(t);
        } else if (init) {
            // Conversion folds a literal, so As Double = 3 still yields a constant, now a Double.
            ENodeP c = convert(std::move(init), t, s.line);
            if (!c->isConst())
                compileError(Err::ConstantExpected, s.line);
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
            // Shared fields are numbered across the whole program, by their place in sharedInit.
            f.slot = int(prog_->sharedInit.size());
            ci.sharedFields.add(f, f.name);
            prog_->sharedInit.push_back(v);
            continue;
        }
        f.slot = int(ci.fields.size());
        ci.fields.add(f, f.name);
        // fieldInit has to grow in step with ci.fields, since a slot indexes both.
        ci.rt->fieldInit.push_back(v);
    }
}

void Compiler::VTable::push(const MethodDef* d) {
    slots_.push_back(d);
    place(byName_, d->name, slots_.size() - 1);
    if (d->isEvent)
        place(byEvent_, d->eventName, slots_.size() - 1);
}

// An override keeps its slot's name; a handler fills an event's slot
// under a name of its own.
void Compiler::VTable::set(std::size_t k, const MethodDef* d) {
    // The old entry is needed after the slot is overwritten, to remove the slot from the names it
    // was indexed under.
    const MethodDef* old = slots_[k];
    slots_[k] = d;
    unplace(byName_, old->name, k);
    place(byName_, d->name, k);
    if (old->isEvent)
        unplace(byEvent_, old->eventName, k);
    if (d->isEvent)
        place(byEvent_, d->eventName, k);
}

const std::vector<std::size_t>& Compiler::VTable::placesOf(const Places& index, const QString& name) {
    // Static, so that the reference returned for an unknown name outlives the call.
    static const std::vector<std::size_t> none;
    const auto it = index.find(name);
    return it == index.end() ? none : it->second;
}

void Compiler::VTable::place(Places& index, const QString& name, std::size_t k) {
    std::vector<std::size_t>& places = index[name];
    // Keeps places ascending, so searches meet the lowest slot first: adding 5 to {2, 7} gives {2,
    // 5, 7}.
    places.insert(std::upper_bound(places.begin(), places.end(), k), k);
}

void Compiler::VTable::unplace(Places& index, const QString& name, std::size_t k) {
    const auto it = index.find(name);
    if (it == index.end())
        return;
    std::vector<std::size_t>& places = it->second;
    // May drop the whole entry below, which ends references that placesOf handed out for this
    // name.
    places.erase(std::remove(places.begin(), places.end(), k), places.end());
    if (places.empty())
        index.erase(it);
}

} // namespace fw::script::compiler
