// Statements.
#include "framework/script/Compiler.h"

namespace fw::script::compiler {

using namespace nodes;

// --- statements -----------------------------------------------------------------
std::unique_ptr<BlockNode> Compiler::block(const ast::Block& b, bool newScope) {
    auto out = std::make_unique<BlockNode>();
    // The main body opens no scope of its own: run() has already pushed one and copies it into
    // globalScope_ afterwards, so popping it here would leave run() with nothing to copy.
    if (newScope && !(inMain_ && scopes_.size() == 1 && &b == &p_.main))
        scopes_.emplace_back();
    // A statement may add no node (Const), one, or several (a Dim with more than one name), so
    // each one appends to the list itself instead of returning a node.
    for (const auto& s : b)
        statement(*s, out->stmts);
    // The test is repeated, not remembered, so it must give the same answer as above. That holds
    // because statements pop every scope they push, leaving scopes_ at the size it had on entry.
    if (newScope && !(inMain_ && scopes_.size() == 1 && &b == &p_.main))
        scopes_.pop_back();
    return out;
}

void Compiler::statement(const Stmt& s, std::vector<SNodeP>& out) {
    switch (s.kind) {
    case Stmt::Dim: return dim(s, out);
    case Stmt::Const: return constant(s);
    case Stmt::ReDim: return redim(s, out);
    case Stmt::Assign: return assign(s, out);
    case Stmt::CallStmt: return callStmt(s, out);
    case Stmt::If: {
        if (s.op == QLatin1String("dims")) {  // several Dim groups on one line
            // The Dims go straight into the caller's list without block(), so their names land in
            // the enclosing scope and stay visible after this line.
            for (const auto& d : s.blocks[0])
                statement(*d, out);
            return;
        }
        // A lone condition with no Else gets a node of its own; gFoldStatements decides whether
        // ifThenNode builds it or a plain IfThen is used.
        if (s.conds.size() == 1 && s.blocks.size() == 1) {
            ENodeP cond = condition(*s.conds[0]);
            std::unique_ptr<BlockNode> then = block(s.blocks[0]);
            if (gFoldStatements)
                return add(out, ifThenNode(std::move(cond), std::move(then)), s.line);
            auto n = std::make_unique<IfThen>();
            n->cond = std::move(cond);
            n->then = std::move(then);
            return add(out, std::move(n), s.line);
        }
        auto n = std::make_unique<If>();
        for (size_t k = 0; k < s.blocks.size(); ++k) {
            // Conditions and blocks pair up by index, and a block past the last condition is the
            // Else. If, ElseIf and Else give two conditions and three blocks, so k = 2 adds a
            // block only.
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
        // A loop without a condition leaves n->cond null.
        if (s.cond)
            n->cond = condition(*s.cond);
        n->atTop = s.condAtTop;
        n->until = s.untilCond;
        // The entry covers just the body. A bare Exit or Continue asks whether loops_ is empty, so
        // the push and pop must stay balanced around block().
        loops_.push_back(n->isDo ? QStringLiteral("do") : QStringLiteral("while"));
        n->body = block(s.body);
        loops_.pop_back();
        return add(out, std::move(n), s.line);
    }
    case Stmt::Exit:
    case Stmt::Continue: {
        const bool ex = s.kind == Stmt::Exit;
        Flow fl;
        // A named loop kind picks its own jump, while a bare Exit inside some loop becomes
        // ExitLoop. Select pushes nothing onto loops_, so an Exit in a Case body concerns the loop
        // around the Select.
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
            // inMain_ is tested first because current_ is set by compileMethod, which runs after
            // the main body. The conversion below needs current_ and so relies on compileError not
            // returning.
            if (inMain_ || !current_->isFunction)
                compileError(Err::ReturnValueFromSub, s.line);
            n->value = convert(expr(*s.value), current_->result, s.line);
            // The value travels through the hidden slot that compileMethod reserved for the
            // function's result.
            n->slot = resultSlot_;
            if (gFoldStatements)
                return add(out, returnNode(std::move(n->value), n->slot), s.line);
        } else if (!inMain_ && current_->isFunction) {
            compileError(Err::ReturnWithoutValue, s.line);
        }
        return add(out, std::move(n), s.line);
    }
    case Stmt::Raise: {
        auto n = std::make_unique<nodes::Raise>();
        n->value = expr(*s.value);
        // A Variant is let through because its content is known only at run time; any other static
        // type has to be an exception already.
        if (!isException(n->value->type) && n->value->type.k != TK::Variant)
            compileError(Err::ExceptionRequired, s.line);
        return add(out, std::move(n), s.line);
    }
    case Stmt::Try: return tryStmt(s, out);
    }
}

void Compiler::dim(const Stmt& s, std::vector<SNodeP>& out) {
    // Each name goes through the whole loop body, so the initial value is bound once per name: Dim
    // a, b As Integer = F() produces two calls of F, not one shared result.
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
                compileError(Err::NoResult, s.line);
        } else {
            t = typeOf(s.type);
        }
        // Subscripts turn t into the array type, so the type found so far is the element's. It
        // can't be an array itself: nesting is refused and more dimensions are the way to go
        // deeper.
        if (dn.dims) {
            if (t.k == TK::Array)
                compileError(Err::BadArrayElement, dn.line);
            t = Type::array(t, dn.dims);
        }
        if (dn.dims > 3)
            compileError(Err::Syntax, dn.line, QStringLiteral("arrays have at most 3 dimensions"));
        // The initial value is bound before the name exists.
        const Var& v = declare(dn.name, t, dn.line);
        if (dn.dims) {
            auto n = std::make_unique<DimArray>();
            n->var = varNode(v);
            n->elem = t.element();
            // Empty parentheses still need one bound per dimension, so each gets the constant -1:
            // Dim a(,) with dims = 2 yields two of them.
            if (dn.bounds.empty()) {
                for (int k = 0; k < dn.dims; ++k)
                    n->bounds.push_back(std::make_unique<Const>(Value::ofInt(-1), TK::Integer));
            } else {
                for (const auto& b : dn.bounds)
                    n->bounds.push_back(intExpr(*b, Err::BoundsNotInteger));
            }
            // The array is set up first and the initial value is stored over it afterwards, so the
            // order of these two nodes matters.
            add(out, std::move(n), s.line);
            if (init)
                storeNode<Store::Whole>(varNode(v), convert(std::move(init), t, s.line), out, s.line);
            continue;
        }
        if (s.asNew) {
            // The object is built inside the loop over names, so Dim a, b As New C makes two
            // objects.
            storeNode<Store::Whole>(varNode(v), newObject(s.type.name, s.newArgs, s.line), out, s.line);
            continue;
        }
        // Without an initial value the type's own start value is stored explicitly. The Dim is
        // thus a real step in its block, and one inside a loop body resets its variable on each
        // pass.
        storeNode<Store::Whole>(varNode(v),
                                init ? convert(std::move(init), t, s.line) : std::make_unique<Const>(Value::initial(t), t),
                                out, s.line);
    }
}

void Compiler::constant(const Stmt& s) {
    ENodeP e = expr(*s.init);
    if (!e->isConst())
        compileError(Err::ConstantValueExpected, s.line);
    Type t = s.type.given() ? typeOf(s.type) : e->type;
    // Checked again after conversion, because converting a constant may produce a node that is no
    // longer one, and the cast to Const below depends on it.
    e = convert(std::move(e), t, s.line);
    if (!e->isConst())
        compileError(Err::ConstantValueExpected, s.line);
    // Only the innermost scope is searched, so a constant may hide an outer name but not repeat
    // one beside it.
    if (scopes_.back().vars.find(s.names[0].name))
        compileError(Err::DuplicateConstant, s.line);
    // A constant takes no entry in slotTypes_; its value is kept in the Var itself.
    Var v;
    v.name = s.names[0].name;
    v.type = t;
    v.constant = true;
    v.constValue = static_cast<Const*>(e.get())->v;
    scopes_.back().vars.add(v, v.name);
    if (inMain_ && scopes_.size() == 1)
        globalScope_.vars.add(v, v.name);
}

void Compiler::redim(const Stmt& s, std::vector<SNodeP>& out) {
    ENodeP target = expr(*s.target);
    if (target->type.k != TK::Array)
        compileError(Err::NotAnArray, s.line);
    // ReDim can change the bounds but not the number of dimensions. For a two-dimensional array,
    // ReDim a(5) gives TooFewSubscripts and ReDim a(1, 2, 3) gives TooManySubscripts.
    if (int(s.args.size()) != target->type.dims)
        compileError(int(s.args.size()) < target->type.dims ? Err::TooFewSubscripts : Err::TooManySubscripts, s.line);
    if (!target->isLValue())
        compileError(Err::Syntax, s.line);
    auto n = std::make_unique<DimArray>();
    // The element type must be read before the next line, where release() leaves target null. The
    // cast there rests on the isLValue() check above.
    n->elem = target->type.element();
    n->var.reset(static_cast<LNode*>(target.release()));
    n->redim = true;
    for (const auto& b : s.args) {
        // A subscript left out arrives as a null pointer, and unlike Dim, ReDim has no default for
        // it.
        if (!b)
            compileError(Err::Syntax, s.line);
        n->bounds.push_back(intExpr(*b, Err::BoundsNotInteger));
    }
    add(out, std::move(n), s.line);
}

std::unique_ptr<LNode> Compiler::lvalue(const Expr& e, int line) {
    // Binds the expression as a target and hands it back as an LNode. isLValue() has to pass
    // before the cast, and readOnly, which varNode sets for constants, is what stops an assignment
    // to a Const.
    ENodeP t = expr(e, true);
    if (!t->isLValue())
        compileError(Err::Syntax, line, QStringLiteral("this can't be assigned to"));
    auto* l = static_cast<LNode*>(t.get());
    if (l->readOnly)
        compileError(Err::AssignToConstant, line);
    // t keeps ownership until both checks have passed, so the node is released only when the new
    // owner is ready to take it.
    t.release();
    return std::unique_ptr<LNode>(l);
}

// The computed property an assignment writes, and the object it writes
// it on (null for Me, Super and shared properties); null when the target
// is something else.
const Compiler::ClassInfo::Prop* Compiler::propertyTarget(const Expr& t, ENodeP& obj) {
    if (t.kind == Expr::Name) {
        // A variable, field or shared member of the same name comes before a property, so any of
        // them sends the caller on to plain assignment.
        if (!inClass() || lookupVar(t.text) || findField(t.text) || findSharedIn(curClass_, t.text))
            return nullptr;
        return usable(findPropIn(curClass_, t.text), t.line);
    }
    if (t.kind != Expr::Member)
        return nullptr;
    bool viaSuper = false;
    // Here the left side stands for a class or Super and has no object to evaluate, so obj stays
    // null.
    if (const ClassInfo* owner = staticOwner(*t.lhs, viaSuper)) {
        if (findFieldIn(owner, t.text) || findSharedIn(owner, t.text))
            return nullptr;
        const ClassInfo::Prop* p = usable(findPropIn(owner, t.text), t.line);
        // Through a class name only shared properties can be reached; an instance property needs
        // an object, which Super supplies implicitly. The error chosen depends on whether the code
        // is in a shared method.
        if (p && !viaSuper && !p->shared)
            compileError(inShared() ? Err::SharedMethodUsesField : Err::UndefinedIdentifier, t.line, t.text);
        return p;
    }
    // An enum's name is not a value, so it has to be ruled out before expr() binds the left side.
    // A variable of that name takes precedence.
    if (t.lhs->kind == Expr::Name && !lookupVar(t.lhs->text) && findEnum(t.lhs->text))
        return nullptr;
    // The left side is bound just to learn its class. If no property turns up the node is dropped
    // and assign() binds the target afresh.
    ENodeP o = expr(*t.lhs);
    const ClassInfo* ci = classOf(o->type);
    if (!ci || findFieldIn(ci, t.text) || findSharedIn(ci, t.text))
        return nullptr;
    const ClassInfo::Prop* p = usable(findPropIn(ci, t.text), t.line);
    // For a shared property the object node is dropped, so the left side is not evaluated at run
    // time.
    if (p && !p->shared)
        obj = std::move(o);
    return p;
}

void Compiler::assign(const Stmt& s, std::vector<SNodeP>& out) {
    {
        // Properties come first because writing one is a call to its setter, not a store, and
        // lvalue() below deals only in things that can be stored to.
        ENodeP obj;
        if (const ClassInfo::Prop* p = propertyTarget(*s.target, obj)) {
            ENodeP value = expr(*s.value);
            // A compound operator becomes a read, an operation and a write: with += left(1) is
            // "+", so o.P += 2 sets P to propGet + 2. obj is needed for the write, so the target
            // is bound once more to give the read an object node of its own.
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
    // Class names and Super are excluded because the next line binds the left side as a value.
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
        // The target node will be owned by the store, so the reading side gets a second node: x -=
        // 3 is compiled as x = x - 3.
        auto copy = lvalue(*s.target, s.line);
        value = binary(op, std::move(copy), std::move(value), s.line);
    }
    // s = s + a + b (and s += a) appends in place: the chain's leftmost
    // operand is the target itself.
    if (t.k == TK::String && value->type.k == TK::String) {
        std::vector<ENodeP*> rights;
        ENode* left = value.get();
        // Concatenation nests to the left. s + a + b is Concat(Concat(s, a), b), so the walk
        // collects b, then a, and stops with left at s. The pointers refer into the tree owned by
        // value, which must stay alive until the parts are moved out.
        while (auto* c = dynamic_cast<Concat*>(left)) {
            rights.push_back(&c->b2);
            left = c->a.get();
        }
        // The leftmost operand has to be the very place being written. With s = a + s the walk
        // ends at a, sameAs() fails and the ordinary store below is used.
        if (!rights.empty() && left->isLValue() && static_cast<LNode*>(left)->sameAs(target.get())) {
            auto n = std::make_unique<AppendStr>();
            n->target = std::move(target);
            // The operands were collected from right to left, so they are moved out in reverse to
            // be appended as written: a, then b.
            for (auto r = rights.rbegin(); r != rights.rend(); ++r)
                n->parts.push_back(std::move(**r));
            return add(out, std::move(n), s.line);
        }
    }
    if (t.k == TK::Array && value->type.k == TK::Array && false)
        compileError(Err::WholeArrayAssigned, s.line);
    value = convert(std::move(value), t, s.line);
    // The store is chosen by the target's type, which the value now has after convert(). Types
    // without a special store, such as strings and objects, fall through to Store::Whole.
    if (t.isInt() || t.k == TK::Color)
        return storeNode<Store::Int>(std::move(target), std::move(value), out, s.line);
    if (t.isReal())
        return storeNode<Store::Real>(std::move(target), std::move(value), out, s.line);
    if (t.k == TK::Boolean)
        return storeNode<Store::Bool>(std::move(target), std::move(value), out, s.line);
    storeNode<Store::Whole>(std::move(target), std::move(value), out, s.line);
}

void Compiler::callStmt(const Stmt& s, std::vector<SNodeP>& out) {
    // These pointers are borrowed; the statement goes on owning its arguments.
    std::vector<const Expr*> args;
    for (const auto& a : s.args)
        args.push_back(a.get());
    ENodeP e = call(*s.target, args, s.line, true);
    auto n = std::make_unique<ExprStmt>();
    n->e = std::move(e);
    add(out, std::move(n), s.line);
}

// A Select is rewritten as an If over a hidden variable. The selector is evaluated once and
// stored, and each comparison reads the slot, so a selector with side effects runs them a single
// time however many cases there are.
void Compiler::select(const Stmt& s, std::vector<SNodeP>& out) {
    ENodeP sel = expr(*s.value);
    const Type st = sel->type;
    if (st.k == TK::Array || st.k == TK::Object || st.k == TK::Void || st.k == TK::Nil)
        compileError(Err::SelectCaseType, s.line);
    const int slot = hiddenSlot(st);
    storeNode<Store::Whole>(slotNode(slot, st), std::move(sel), out, s.line);
    auto n = std::make_unique<If>();
    auto selNode = [&]() -> ENodeP { return slotNode(slot, st); };
    for (const ast::CaseClause& c : s.cases) {
        // A clause without items is the Case Else and adds a block with no condition. Blocks and
        // conditions are paired by index, so this works only when it is the last clause.
        if (c.items.empty()) {
            n->blocks.push_back(block(c.body));
            continue;
        }
        ENodeP cond;
        // Items of one clause are joined with Or. Case 1, 3 To 5, Is > 9 becomes ((s = 1) Or (s >=
        // 3 And s <= 5)) Or (s > 9), with both ends of a range included.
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
            // A comparison need not yield a Boolean by itself, so it is converted before Logic
            // joins it, and a failure is reported as a Select Case error.
            one = convert(std::move(one), TK::Boolean, c.line, Err::SelectCaseType);
            cond = cond ? std::make_unique<Logic>(Op::Or, std::move(cond), std::move(one)) : std::move(one);
        }
        n->conds.push_back(std::move(cond));
        n->blocks.push_back(block(c.body));
    }
    add(out, std::move(n), s.line);
}

// The body of a For or For Each loop, where Exit For and Continue For reach
// it; it closes the scope that holds the loop's variable.
template <class N>
void Compiler::forBody(const Stmt& s, std::unique_ptr<N> n, std::vector<SNodeP>& out) {
    loops_.push_back(QStringLiteral("for"));
    // block() opens a further scope inside the one holding the loop variable, so a Dim of the same
    // name in the body hides that variable instead of clashing with it.
    n->body = block(s.body);
    loops_.pop_back();
    scopes_.pop_back();
    add(out, std::move(n), s.line);
}

// The range of a For loop over whole numbers (ForInt) or reals (ForReal),
// its bounds and step converted to `k`.
template <class N>
void Compiler::forRange(const Stmt& s, const Var& v, TK k, std::unique_ptr<N> n, std::vector<SNodeP>& out) {
    n->var = varNode(v);
    // localSlot is filled in only for a variable of the current frame; a script global used from a
    // method is a Global node and leaves it untouched.
    if (auto* l = dynamic_cast<const Local*>(n->var.get()))
        n->localSlot = l->k;
    // The loop variable is already in scope here, so its name in the start, limit or step means
    // the variable itself. Without a Step, n->step stays null.
    n->from = convert(expr(*s.value), k, s.line);
    n->to = convert(expr(*s.limit), k, s.line);
    if (s.step)
        n->step = convert(expr(*s.step), k, s.line);
    n->down = s.downTo;
    forBody(s, std::move(n), out);
}

void Compiler::forLoop(const Stmt& s, std::vector<SNodeP>& out) {
    // This scope is popped by forBody, so every path that compiles must end there.
    scopes_.emplace_back();
    Type vt;
    // A given type makes a new variable, an unknown name is declared on the spot, and a known name
    // reuses the existing variable, which then keeps its value after the loop.
    if (s.varType.given()) {
        vt = typeOf(s.varType);
        declare(s.var, vt, s.varLine);
    } else if (!lookupVar(s.var)) {
        // The start value is bound here just for its type and again in forRange for use. The limit
        // has no say: For x = 0.5 To n makes x a Double, For i = 1 To n an Integer whatever n is.
        ENodeP probe = expr(*s.value);
        vt = probe->type.isReal() ? Type(TK::Double) : Type(TK::Integer);
        declare(s.var, vt, s.varLine);
    }
    const Var* v = lookupVar(s.var);
    if (!v)
        compileError(Err::UndefinedIdentifier, s.varLine, s.var);
    if (v->constant)
        compileError(Err::AssignToConstant, s.varLine);
    vt = v->type;
    if (!vt.isNumeric())
        compileError(Err::TypeMismatch, s.line, QStringLiteral("the For variable must be a number"));
    // Whole-number loops always count with Integer bounds; the variable's own type is kept in
    // kind.
    if (vt.isInt()) {
        auto n = std::make_unique<ForInt>();
        n->kind = vt.k;
        return forRange(s, *v, TK::Integer, std::move(n), out);
    }
    forRange(s, *v, TK::Double, std::make_unique<ForReal>(), out);
}

void Compiler::forEach(const Stmt& s, std::vector<SNodeP>& out) {
    scopes_.emplace_back();
    // The collection is bound before the loop variable is declared, so a name in it still has its
    // outer meaning.
    ENodeP coll = expr(*s.value);
    if (coll->type.k != TK::Array || coll->type.dims != 1)
        compileError(Err::NotAnArray, s.line);
    // Taken now because coll is moved into the node further down.
    const Type et = coll->type.element();
    const Var* v;
    if (s.varType.given()) {
        v = &declare(s.var, typeOf(s.varType), s.varLine);
    } else {
        v = lookupVar(s.var);
        if (!v)
            v = &declare(s.var, et, s.varLine);
    }
    // A negative cost means that an element can't be assigned to the variable.
    if (cost(et, v->type) < 0)
        compileError(Err::IncompatibleAssignment, s.line);
    auto n = std::make_unique<ForEach>();
    n->var = varNode(*v);
    // Elements need converting only when the types differ, as with an Integer array and a Double
    // variable. For a class-typed variable the node also gets the runtime class to convert to.
    n->convert = et != v->type;
    if (const ClassInfo* vc = classOf(v->type); vc && n->convert)
        n->cls = vc->rt;
    n->coll = std::move(coll);
    forBody(s, std::move(n), out);
}

void Compiler::tryStmt(const Stmt& s, std::vector<SNodeP>& out) {
    auto n = std::make_unique<Try>();
    n->body = block(s.body);
    for (const ast::CatchClause& c : s.catches) {
        CatchNode cn;
        // Each clause has its own scope, so several can use the same variable name.
        scopes_.emplace_back();
        Type et = c.type.given() ? typeOf(c.type) : Type::object(QStringLiteral("RuntimeException"));
        if (!isException(et))
            compileError(Err::ExceptionRequired, c.line);
        // An empty kind marks a clause that named no type; naming RuntimeException explicitly
        // gives a non-empty one, though the variable's type is the same in both cases.
        cn.kind = c.type.given() ? et.cls : QString();
        if (!c.var.isEmpty())
            cn.var = varNode(declare(c.var, et, c.line));
        // The body shares the scope of the exception variable, so unlike in a For loop, a Dim of
        // the same name directly in it is a duplicate.
        cn.body = block(c.body, false);
        scopes_.pop_back();
        n->catches.push_back(std::move(cn));
    }
    if (s.hasFinally)
        n->finally = block(s.finallyBody);
    add(out, std::move(n), s.line);
}

} // namespace fw::script::compiler
