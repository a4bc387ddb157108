// Executing compiled scripts: blocks, calls, exceptions, Variant arithmetic.
#include <algorithm>
#include <unordered_set>

#include <QElapsedTimer>
#include <QHash>

#include "framework/core/Clock.h"
#include "framework/core/Dictionary.h"
#include "framework/script/Statements.h"
#include "framework/script/TavroScript.h"

namespace fw::script {

// Runs the compiled node tree and looks after what a run makes. A method call picks a path by its
// shape, takes a frame from the run's SlotStack, fills it with the arguments, runs the body and
// reads the result before the frame goes back. Errors travel as C++ exceptions through blocks,
// method handlers and Try, while Exec's line and lineKept carry the failing statement's line
// along; Abort passes all of these unhandled. ObjectTracker frees objects that hold each other in
// a cycle. Loops and calls reach Exec::poll() now and then, where a stop or a time limit breaks
// into the run.
thread_local int tCallDepth = 0;
thread_local ObjectTracker* tTracker = nullptr;

std::shared_ptr<ArrayObj> newArray(Type element, int dims) {
    // Read before element is moved from on the next line. Only an array that can refer to objects
    // can be part of a cycle, so arrays of numbers or texts are not tracked.
    const bool holdsObjects = element.k == TK::Object || element.k == TK::Variant || element.k == TK::Array;
    auto a = fw::makeShared<ArrayObj>(std::move(element), dims);
    if (holdsObjects && tTracker)
        tTracker->track(a);
    return a;
}

void ObjectTracker::track(const std::shared_ptr<fw::Object>& o) {
    // Expired entries are swept out only when the list reaches its limit, and the limit then
    // becomes twice the survivors: 3000 left gives 6000, 1000 left gives the minimum of 4096. This
    // keeps the cost of sweeping small for each object tracked.
    if (objs_.size() >= pruneAt_) {
        std::erase_if(objs_, [](const std::weak_ptr<fw::Object>& w) { return w.expired(); });
        pruneAt_ = std::max<size_t>(4096, objs_.size() * 2);
    }
    objs_.push_back(o);
}

namespace {
// The values an object holds that can refer to other objects.
std::vector<Value>* valuesOf(fw::Object* o) {
    if (auto* so = dynamic_cast<ScriptObject*>(o))
        return &so->fields;
    if (auto* a = dynamic_cast<ArrayObj*>(o))
        return &a->values();  // a plain array's cells refer to nothing
    return nullptr;
}
// Calls f with every object that `o` holds a reference to: the fields of a
// script object, the elements of an array, the keys and values of a host's
// dictionary (a script may store itself in one it holds).
template <class F>
void eachReference(fw::Object* o, F&& f) {
    // f runs once for each reference, not for each object: an array holding the same object twice
    // reports it twice. collect() depends on this, because both references are part of the
    // object's use count.
    if (std::vector<Value>* vs = valuesOf(o)) {
        for (const Value& v : *vs) {
            if (fw::Object* p = v.objPtr())
                f(p);
            if (v.t == TK::Variant && v.var().isObject())
                f(v.var().toObject().get());
        }
    } else if (auto* d = dynamic_cast<fw::Dictionary*>(o)) {
        for (qsizetype k = 0; k < d->count(); ++k)
            for (const fw::Variant* v : {&d->key(k), &d->valueAt(k)})
                if (v->isObject())
                    f(v->toObject().get());
    }
}
} // namespace

// Finds objects whose whole use count is explained by references from inside the graph. Example: a
// parent and child point at each other and nothing else holds them. Each has a count of 2, one of
// them from `live`; less that one and the other's reference, 0 is left and both are freed. If a
// variable also holds the parent, 1 is left there, so the parent stays, and the child with it
// because the parent reaches it.
void ObjectTracker::collect() {
    std::vector<std::shared_ptr<fw::Object>> live;
    live.reserve(objs_.size());
    for (const auto& w : objs_)
        if (auto p = w.lock())
            live.push_back(std::move(p));
    objs_.clear();
    if (live.empty())
        return;
    // Positions from here on belong to dictionaries added by the walk below. They take part in the
    // counting but are not put back in objs_.
    const size_t tracked = live.size();
    QHash<const fw::Object*, int> index;
    for (size_t k = 0; k < live.size(); ++k)
        index.insert(live[k].get(), int(k));
    // The dictionaries the tracked objects reach, and those they reach in
    // turn, join the graph: a cycle may pass through them.
    for (size_t k = 0; k < live.size(); ++k)
        eachReference(live[k].get(), [&](const fw::Object* t) {
            if (index.contains(t) || !dynamic_cast<const fw::Dictionary*>(t))
                return;
            // The index is the position the next line fills, so the two must stay in this order.
            // The push may reallocate `live` while it is being walked, which works because
            // eachReference() was given the object's own address and not a reference into the
            // vector.
            index.insert(t, int(live.size()));
            live.push_back(const_cast<fw::Object*>(t)->sharedAs<fw::Object>());
        });
    // Holders outside the graph: each object's count less the references
    // from objects in the graph (and the one in `live`).
    std::vector<long> outside(live.size());
    for (size_t k = 0; k < live.size(); ++k)
        outside[k] = live[k].use_count() - 1;
    for (const auto& o : live)
        eachReference(o.get(), [&](const fw::Object* t) {
            auto it = index.constFind(t);
            if (it != index.constEnd())
                --outside[size_t(*it)];
        });
    // Whatever an outside holder reaches stays.
    std::vector<char> keep(live.size(), 0);
    // A work list instead of recursion, so that a long chain of objects cannot use up the C++
    // stack. An object is marked as it is pushed, so it enters the list only once, even within a
    // cycle.
    std::vector<size_t> todo;
    for (size_t k = 0; k < live.size(); ++k)
        if (outside[k] > 0) {
            keep[k] = 1;
            todo.push_back(k);
        }
    while (!todo.empty()) {
        const size_t k = todo.back();
        todo.pop_back();
        eachReference(live[k].get(), [&](const fw::Object* t) {
            auto it = index.constFind(t);
            if (it != index.constEnd() && !keep[size_t(*it)]) {
                keep[size_t(*it)] = 1;
                todo.push_back(size_t(*it));
            }
        });
    }
    // The rest is held only within itself: empty it; `live` still holds every
    // member until all are emptied, then lets them go.
    std::vector<Value> dropped;
    std::vector<fw::Variant> droppedEntries;
    for (size_t k = 0; k < live.size(); ++k) {
        if (keep[k]) {
            if (k < tracked)
                objs_.push_back(live[k]);
            continue;
        }
        if (std::vector<Value>* vs = valuesOf(live[k].get())) {
            // A value may be the last holder of an object outside the graph. Moving it aside puts
            // off that object's destruction until the loop is done, so no destructor runs while
            // the graph is half emptied.
            for (Value& v : *vs)
                dropped.push_back(std::move(v));
            vs->clear();
            if (auto* a = dynamic_cast<ArrayObj*>(live[k].get()))
                std::fill(std::begin(a->ub), std::end(a->ub), -1);  // its bounds agree that it is empty
        } else if (auto* d = dynamic_cast<fw::Dictionary*>(live[k].get())) {
            // The copies keep the objects among the entries alive through clear(), for the same
            // reason as the values above.
            for (qsizetype i = 0; i < d->count(); ++i) {
                droppedEntries.push_back(d->key(i));
                droppedEntries.push_back(d->valueAt(i));
            }
            d->clear();
        }
    }
    dropped.clear();
    droppedEntries.clear();
    // The members of a cycle are empty by now, so destroying one does not run on into the next.
    live.clear();
}

// Walks all that the globals, shared fields, live slots and the held array reach, and counts each
// buffer once by its address. Two variables sharing one text with a capacity of 100 characters add
// 100 * 2 + 32 = 232 bytes together, not each.
std::int64_t Exec::measureTexts() const {
    std::unordered_set<const void*> seen;  // texts' storage and objects, each counted once
    std::vector<fw::Object*> todo;
    std::int64_t total = 0;
    auto storage = [&](const void* data, qsizetype bytes) {
        if (bytes > 0 && seen.insert(data).second)
            total += std::int64_t(bytes) + 32;
    };
    auto object = [&](fw::Object* o) {
        // Objects go into the same set as the buffers and are marked before they are queued, so a
        // cycle ends the walk instead of repeating it.
        if (o && seen.insert(o).second)
            todo.push_back(o);
    };
    auto value = [&](const Value& v) {
        if (v.t == TK::String) {
            // constData() does not detach as data() could, so texts that share a buffer give the
            // same address here.
            const QString t = v.str();
            storage(t.constData(), t.capacity() * 2);
        }
        object(v.objPtr());
        if (v.t == TK::Variant) {
            const fw::Variant& var = v.var();
            if (var.type() == fw::Variant::Type::String) {
                const QString t = var.toString();
                storage(t.constData(), t.capacity() * 2);
            } else if (var.type() == fw::Variant::Type::Bytes) {
                const QByteArray b = var.toBytes();
                storage(b.constData(), b.capacity());
            } else if (var.isObject()) {
                object(var.toObject().get());
            }
        }
    };
    for (const Value& v : globals)
        value(v);
    for (const Value& v : shared)
        value(v);
    stack.forEachLive(value);
    object(held.get());
    // Dictionaries count their own entries as they change.
    while (!todo.empty()) {
        fw::Object* o = todo.back();
        todo.pop_back();
        if (const std::vector<Value>* vs = valuesOf(o))
            for (const Value& v : *vs)
                value(v);
    }
    return total;
}

// The call that brings the depth to 1000 still runs; the next one inside it throws.
int gMaxCallDepth = 1000;
bool gFoldStatements = true;

void Exec::FrameMark::copyIn(const std::vector<Value>& init) {
    try {
        for (size_t k = 0; k < n; ++k)
            regs[k] = init[k];
    } catch (...) {
        // The destructor does not run for a FrameMark whose constructor throws, so the slots have
        // to be given back here or the stack's top would stay too high. Clearing slots the loop
        // never reached does no harm, as they hold nothing to release.
        ex.stack.pop(regs, n);
        throw;
    }
}

// A frame never spans two blocks. With 60 of the first 64 slots taken, a push of 10 records used =
// 60, leaves the last 4 slots idle and starts a block of 128; previousBlock() later restores the
// top to 60.
void SlotStack::nextBlock(size_t n) {
    if (!blocks_.empty()) {
        blocks_[cur_].used = top_;
        ++cur_;
    }
    if (cur_ == blocks_.size())
        blocks_.emplace_back();
    Block& b = blocks_[cur_];  // empty: every block after the current one is
    // A block left from an earlier, deeper call is used again if it is large enough. A smaller one
    // can be replaced, since it is empty and no running call has an address inside it.
    if (b.size < n) {
        // Most runs call a few methods a few deep: the first block is small
        // and each one after it twice the one before, up to a limit.
        const size_t grown = cur_ == 0 ? kFirstBlock : std::min(blocks_[cur_ - 1].size * 2, kLargestBlock);
        b.size = std::max(n, grown);
        b.cells = std::make_unique<Value[]>(b.size);
    }
    top_ = 0;
    cells_ = b.cells.get();
    size_ = b.size;
}

namespace nodes {

namespace {
[[noreturn, gnu::noinline, gnu::cold]] void tooDeep() {
    // Called from DepthGuard's constructor, which does not finish when this throws. The destructor
    // therefore never runs, and the count must be taken back by hand.
    --tCallDepth;
    throw StackOverflowException(QStringLiteral("Stack overflow: calls nested too deeply"));
}
struct DepthGuard {
    DepthGuard() {
        if (++tCallDepth > gMaxCallDepth)
            tooDeep();
    }
    ~DepthGuard() { --tCallDepth; }
};

// An empty kind matches every error, even one without an exception object; a named kind needs that
// object.
bool kindMatches(const std::shared_ptr<ExceptionObj>& e, const QString& kind) {
    return kind.isEmpty() || (e->ex && e->ex->isKind(kind));
}
// Running out of memory ends the run: no Catch, method Exception block or
// Finally runs (any of them could only ask for more).
bool stopsTheRun(const std::shared_ptr<ExceptionObj>& e) { return dynamic_cast<const fw::OutOfMemoryException*>(e->ex) != nullptr; }
} // namespace

// A call gets a plain shape only when nothing in it needs runOn(): no object, no ParamArray, no
// handler, nothing to write back, and a frame of plain values. Each argument must already have its
// slot's kind, because runPlain() writes the number without converting it; a whole number passed
// to a real parameter makes the call General. The size check keeps the frameInit[k] below in
// range.
CallMethod::Shape CallMethod::findShape() const {
    if (self || paramArrayArgs || m->hasHandler || !m->plainFrame || args.size() > m->frameInit.size())
        return Shape::General;
    for (const auto& r : refs)
        if (r)
            return Shape::General;
    bool allWhole = true;
    for (size_t k = 0; k < args.size(); ++k) {
        const Type& t = args[k]->type;
        if (t.k != m->frameInit[k].t || !(t.usesInt() || t.isReal() || t.k == TK::Boolean))
            return Shape::General;
        allWhole = allWhole && t.usesInt();
    }
    return allWhole ? Shape::PlainWhole : Shape::Plain;
}

CallMethod::Shape CallMethod::plan() {
    std::call_once(planned_, [this] {
        const Shape sh = findShape();
        if (sh == Shape::PlainWhole) {
            wholeArgs_.resize(args.size());
            for (size_t k = 0; k < args.size(); ++k) {
                ENode* a = args[k].get();
                // Each entry ends up either as a node to evaluate or as slot plus add. With x in
                // slot 2, the argument x + 3 becomes slot 2, add 3, and x - 3 becomes slot 2, add
                // -3; a constant 7 only sets add to 7.
                WholeArg& w = wholeArgs_[k];
                auto* bin = dynamic_cast<const IntBinary*>(a);
                const Local* x = bin ? dynamic_cast<const Local*>(bin->a.get()) : dynamic_cast<const Local*>(a);
                const Const* y = bin ? dynamic_cast<const Const*>(bin->b2.get()) : nullptr;
                if (!gFoldStatements) {
                    w.node = a;
                } else if (!bin && x) {
                    w.slot = x->k;
                } else if (const auto* c = dynamic_cast<const Const*>(a)) {
                    w.add = c->v.i;
                } else if (x && y && (bin->op == Op::Add || bin->op == Op::Sub)) {
                    // The sum wraps as the node's would.
                    w.slot = x->k;
                    // Negated as unsigned because the smallest 64-bit number has no positive
                    // counterpart, and negating it as signed would be undefined.
                    w.add = bin->op == Op::Add ? y->v.i : std::int64_t(0ULL - std::uint64_t(y->v.i));
                } else {
                    w.node = a;
                }
            }
        }
        // Stored last and with release order: a thread whose acquire load in run() sees PlainWhole
        // also sees wholeArgs_ completely filled.
        shape.store(sh, std::memory_order_release);
    });
    return shape.load(std::memory_order_acquire);
}

// What runOn does for a call of the plain shape, without its checks for the
// shapes this call cannot have. With AllWhole every argument is known to be
// held as a whole number, so none is asked its kind.
template <bool AllWhole, class Take>
auto CallMethod::runPlain(Frame& f, Take take) {
    const MethodDef& md = *m;
    Exec& ex = *f.ex;
    // The frame is taken before the arguments are evaluated, so a call inside an argument places
    // its own frame above this one and has given it back before the body starts.
    const Exec::FrameMark mark(ex, md);
    Value* const regs = mark.regs;
    if constexpr (AllWhole) {
        // Read through locals: the calls an argument makes cannot move them.
        Value* to = regs;
        const Value* const caller = f.regs;
        for (const WholeArg *w = wholeArgs_.data(), *end = w + wholeArgs_.size(); w != end; ++w, ++to)
            to->i = w->node ? w->node->i(f) : std::int64_t(std::uint64_t(w->slot >= 0 ? caller[w->slot].i : 0) + std::uint64_t(w->add));
    }
    const size_t n = AllWhole ? 0 : args.size();
    for (size_t k = 0; k < n; ++k) {
        ENode& a = *args[k];
        if (a.type.usesInt())
            regs[k].i = a.i(f);
        else if (a.type.isReal())
            regs[k].d = a.d(f);
        else
            regs[k].b = a.b(f);
    }
    // A call counts like a turn of a loop, so recursion without any loop also reaches poll(), once
    // in 1024 counts.
    ex.backEdge();
    DepthGuard guard;
    Frame callee{regs, f.ex};
    md.body->exec(callee);
    // take must read the slot while mark still holds the frame; after the return the next call may
    // overwrite it.
    return take(regs, md.resultSlot);
}

template <class Take>
auto CallMethod::run(Frame& f, Take take) {
    Shape sh = shape.load(std::memory_order_acquire);
    if (sh == Shape::Unknown) [[unlikely]]
        sh = plan();
    if (sh == Shape::PlainWhole)
        return runPlain<true>(f, take);
    if (sh == Shape::Plain)
        return runPlain<false>(f, take);
    if (!self)
        return runOn(f, *m, nullptr, take);
    Value me = self->eval(f);
    const ScriptObject* o = scriptObject(me);
    // An interface's method takes one step more: with islot 1 and itable[1] equal to 4, the call
    // goes to vtable[4] of the object's own class. A class's method uses its vslot directly.
    // Without virt the method found when compiling runs, even if the object's class overrides it.
    const MethodDef* target = virt ? o->cls->vtable[size_t(m->islot < 0 ? m->vslot : o->cls->itable[size_t(m->islot)])] : m;
    return runOn(f, *target, &me, take);
}

template <class Take>
auto CallMethod::runOn(Frame& f, const MethodDef& md, Value* me, Take take) {
    const Exec::FrameMark mark(*f.ex, md);
    Value* const regs = mark.regs;
    if (me)
        regs[size_t(md.meSlot)] = std::move(*me);
    const size_t np = md.params.size();
    const bool pa = paramArrayArgs;
    // Each argument goes straight into its slot, which already has the
    // parameter's kind.
    for (size_t k = 0; k < args.size() && (!pa || k + 1 < np); ++k)
        storeInSlot<true>(regs[k], *args[k], f);
    // With three parameters, the last a ParamArray, and five arguments, the first two fill their
    // own slots and the other three go into the array. With only two arguments the method gets an
    // empty array.
    if (pa) {
        auto arr = newArray(md.params.back().type, 1);
        for (size_t k = np - 1; k < args.size(); ++k)
            arr->append(args[k]->eval(f));
        regs[np - 1] = Value::ofObject(std::move(arr), TK::Array);
    }
    f.ex->backEdge();
    DepthGuard guard;
    Frame callee{regs, f.ex};
    if (md.hasHandler) {
        try {
            md.body->exec(callee);
        } catch (const Abort&) {
            // Abort needs its own clause before catch (...), or a script's handler would swallow a
            // stop.
            throw;
        } catch (...) {
            auto e = ExceptionObj::current();
            if (stopsTheRun(e) || !kindMatches(e, md.handlerKind))
                throw;
            f.ex->lineKept = false;
            regs[size_t(md.handlerSlot)] = Value::ofObject(e);
            // The handler runs in the body's frame, so it sees parameters and locals as the error
            // left them and can still set the result. An error raised in the handler goes to the
            // caller.
            md.handler->exec(callee);
        }
    } else {
        md.body->exec(callee);
    }
    // By-reference results are written back only after the body or its handler has ended normally;
    // an error that leaves the method skips this step. They go back in argument order, so if one
    // variable is passed twice, the later parameter's value remains.
    for (size_t k = 0; k < refs.size(); ++k)
        if (refs[k])
            refs[k]->store(f, std::move(regs[k]));
    return take(regs, md.resultSlot);
}

Value CallMethod::eval(Frame& f) {
    // The slot is about to be given back, so its value is moved out instead of copied. A method
    // without a result slot yields an empty Value here, and 0 from i() and d().
    return run(f, [](Value* regs, int result) { return result >= 0 ? std::move(regs[size_t(result)]) : Value(); });
}

// A whole-number or real result is read from its slot, never built as a value.
std::int64_t CallMethod::i(Frame& f) {
    return run(f, [](Value* regs, int result) { return result >= 0 ? regs[size_t(result)].i : std::int64_t(0); });
}

double CallMethod::d(Frame& f) {
    return run(f, [](Value* regs, int result) { return result >= 0 ? regs[size_t(result)].d : 0.0; });
}

// Runs the body, then at most one Catch, the first whose kind matches, then Finally. If there is
// no Catch for the error, or the Catch itself fails while there is a Finally, the error waits in
// pending until Finally has run.
Flow Try::exec(Frame& f) {
    Flow r = Flow::Normal;
    std::exception_ptr pending;
    int pendingLine = 0;
    try {
        r = body->exec(f);
    } catch (const Abort&) {
        throw;
    } catch (...) {
        auto e = ExceptionObj::current();
        // Set only while it is 0, so an outer Try that meets the same error again keeps the line
        // where it began. A Catch that takes the error sets it back to 0 for the next one.
        if (!f.ex->errorLine)
            f.ex->errorLine = f.ex->line;
        if (stopsTheRun(e))
            throw;
        // Whatever runs from here on (a Catch, Finally) puts its own lines.
        f.ex->lineKept = false;
        // Saved now, because an error inside the Catch or Finally writes ex->line again.
        pendingLine = f.ex->line;
        bool handled = false;
        for (CatchNode& c : catches) {
            if (!kindMatches(e, c.kind))
                continue;
            handled = true;
            f.ex->errorLine = 0;
            if (c.var) {
                c.var->ref(f) = Value::ofObject(e);
            }
            if (finally) {
                try {
                    r = c.body->exec(f);
                } catch (const Abort&) {
                    throw;
                } catch (...) {
                    // The new error takes the place of the one being handled. It is held back only
                    // because Finally must run first; without a Finally it leaves directly.
                    pending = std::current_exception();
                    pendingLine = f.ex->line;
                    f.ex->lineKept = false;
                }
            } else {
                r = c.body->exec(f);
            }
            break;
        }
        if (!handled)
            pending = e->ptr;
    }
    if (finally) {
        // A Return or Exit in Finally replaces the one from the body or Catch, but it does not
        // cancel a pending error, which is still thrown below. An error raised in Finally itself
        // leaves from here and replaces the pending one.
        const Flow fr = finally->exec(f);
        if (fr != Flow::Normal)
            r = fr;
    }
    if (pending) {
        // Finally ran: the error goes on from the line it left.
        f.ex->line = pendingLine;
        // Without this, keepLine() in the enclosing block would put the line of the Try statement
        // in place of the saved one.
        f.ex->lineKept = true;
        std::rethrow_exception(pending);
    }
    return r;
}

// The order of the cases decides the result: two texts first, then logic on two Booleans, equality
// for whatever is left, whole numbers, and reals last. Each case returns only for the operators it
// handles; the others fall through to the later ones.
fw::Variant variantBinary(Op op, const fw::Variant& x, const fw::Variant& y) {
    using VT = fw::Variant::Type;
    const VT tx = x.type(), ty = y.type();
    // Relies on the comparison operators standing next to each other in Op, from Eq to Ge.
    const bool cmp = op >= Op::Eq && op <= Op::Ge;
    if (tx == VT::String && ty == VT::String) {
        if (op == Op::Add) {
            const QString a = x.toString(), b = y.toString();
            noteText(a.size() + b.size());
            return a + b;
        }
        if (cmp)
            return cmpResult(op, fw::compareText(x.toString(), y.toString()));
    }
    if (tx == VT::Boolean && ty == VT::Boolean) {
        if (op == Op::And) return x.toBool() && y.toBool();
        if (op == Op::Or) return x.toBool() || y.toBool();
        if (op == Op::Xor) return x.toBool() != y.toBool();
    }
    if (op == Op::Eq || op == Op::Ne)
        return x.equals(y) == (op == Op::Eq);
    auto isIntKind = [](VT t) { return t == VT::Int32 || t == VT::Int64 || t == VT::Boolean || t == VT::Color || t == VT::Nil; };
    const bool ints = isIntKind(tx) && isIntKind(ty);
    if (cmp) {
        int c;
        // Whole numbers are compared as such, since a double cannot tell 9007199254740993 from
        // 9007199254740992.
        if (ints) {
            const std::int64_t a = x.toInt64(), b = y.toInt64();
            c = a < b ? -1 : a == b ? 0 : 1;
        } else if ((x.isNumeric() || isIntKind(tx)) && (y.isNumeric() || isIntKind(ty))) {
            const double a = x.toDouble(), b = y.toDouble();
            c = a < b ? -1 : a == b ? 0 : 1;
        } else {
            c = -fw::compareVariant(x, y);  // its sign: +1 when x orders first
        }
        return cmpResult(op, c);
    }
    // Div and Pow give a real even for whole operands: 7 / 2 is 3.5.
    if (ints && op != Op::Div && op != Op::Pow) {
        const std::int64_t a = x.toInt64(), b = y.toInt64();
        switch (op) {
        // Added as unsigned so that overflow wraps, where signed overflow would be undefined: the
        // largest 64-bit number plus 1 gives the smallest. Sub and Mul do the same.
        case Op::Add: return fw::Variant::fromInt64(std::int64_t(std::uint64_t(a) + std::uint64_t(b)));
        case Op::Sub: return fw::Variant::fromInt64(std::int64_t(std::uint64_t(a) - std::uint64_t(b)));
        case Op::Mul: return fw::Variant::fromInt64(std::int64_t(std::uint64_t(a) * std::uint64_t(b)));
        case Op::IDiv: return fw::Variant::fromInt64(intDiv(a, b));
        case Op::Mod: return fw::Variant::fromInt64(intMod(a, b));
        case Op::And: return fw::Variant::fromInt64(a & b);
        case Op::Or: return fw::Variant::fromInt64(a | b);
        default: return fw::Variant::fromInt64(a ^ b);
        }
    }
    // A Boolean mixed with a whole number has already been handled bit by bit above, so here at
    // least one operand is of another kind, such as a real or a text.
    if (op == Op::And || op == Op::Or || op == Op::Xor)
        throw fw::TypeMismatchException(QStringLiteral("Logic operations need Booleans or integers"));
    const double a = x.toDouble(), b = y.toDouble();
    switch (op) {
    case Op::Add: return a + b;
    case Op::Sub: return a - b;
    case Op::Mul: return a * b;
    case Op::Div: return a / b;
    case Op::IDiv: return fw::Variant::fromInt64(intDiv(fw::toInt64(a), fw::toInt64(b)));
    // The result takes the sign of the left operand: -7.5 Mod 2 is -1.5.
    case Op::Mod: return std::fmod(a, b);
    default: return std::pow(a, b);
    }
}

} // namespace nodes

// --- exception kinds by name ------------------------------------------------------------
namespace {
using Factory = std::exception_ptr (*)(const QString&, int);
// Each exception type gets its own instance with the Factory signature, so the table can hold
// plain function pointers.
template <class E>
std::exception_ptr make(const QString& m, int n) {
    return std::make_exception_ptr(E(m, n));
}
struct Kind {
    const char* name;
    Factory f;
};
const Kind kKinds[] = {
    {"RuntimeException", &make<fw::RuntimeException>},
    {"NilObjectException", &make<fw::NilObjectException>},
    {"OutOfBoundsException", &make<fw::OutOfBoundsException>},
    {"TypeMismatchException", &make<fw::TypeMismatchException>},
    {"IllegalCastException", &make<fw::IllegalCastException>},
    {"KeyNotFoundException", &make<fw::KeyNotFoundException>},
    {"IOException", &make<fw::IOException>},
    {"XMLException", &make<fw::XMLException>},
    {"RegExException", &make<fw::RegExException>},
    {"UnsupportedFormatException", &make<fw::UnsupportedFormatException>},
    {"InvalidArgumentException", &make<fw::InvalidArgumentException>},
    {"OverrideException", &make<fw::OverrideException>},
    {"StackOverflowException", &make<StackOverflowException>},
};
QHash<QString, Factory>& hostKinds() {
    // Made on first use, so a kind can be registered even while other static objects are still
    // being set up.
    static QHash<QString, Factory> h;
    return h;
}
} // namespace

void registerExceptionKind(const QString& name, std::exception_ptr (*factory)(const QString&, int)) {
    // Keys are in lower case to match the lookups, which ignore case. Registering a name again
    // replaces its factory, but a name in kKinds cannot be replaced, since that table is searched
    // first.
    hostKinds().insert(name.toLower(), factory);
}

// An unknown name yields a RuntimeException with the same message and number; isExceptionKind()
// tells whether a name is known.
std::exception_ptr makeException(const QString& kind, const QString& message, int number) {
    for (const Kind& k : kKinds)
        if (kind.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            return k.f(message, number);
    // value() gives a null pointer for a name that is not registered, which sends the call on to
    // the fallback.
    if (auto f = hostKinds().value(kind.toLower()))
        return f(message, number);
    return make<fw::RuntimeException>(message, number);
}

bool isExceptionKind(const QString& kind) {
    for (const Kind& k : kKinds)
        if (kind.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            return true;
    return hostKinds().contains(kind.toLower());
}

// --- Exec ---------------------------------------------------------------------------------
void Exec::poll() {
    // The host's hook runs before the stop flags are read, so a stop requested inside the hook
    // takes effect in this same poll.
    if (script && script->onPoll) {
        const double now = fw::Clock::microseconds();
        if (now - polledAt >= script->pollMicroseconds) {
            polledAt = now;
            script->onPoll();
        }
    }
    if (script && (script->stop_ || script->resetPending_))
        throw Abort{};
    // Unlike Abort, this is an ordinary exception that a script can catch. The deadline is left as
    // it is, so a script that catches it and goes on meets it again at the next poll.
    if (hasDeadline && std::chrono::steady_clock::now() > deadline)
        throw fw::RuntimeException(QStringLiteral("Script time limit exceeded"));
}

void Exec::print(const QString& s) {
    if (script && script->onPrint)
        script->onPrint(s);
}

QString Exec::input(const QString& prompt) {
    if (script && script->onInput)
        return script->onInput(prompt);
    return {};
}

} // namespace fw::script
