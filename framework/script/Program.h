#pragma once
// The compiled form of a script: a tree of typed nodes over flat slot frames.
// Internal to the engine.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "framework/script/Ast.h"
#include "framework/script/CommandTable.h"
#include "framework/script/Value.h"

namespace fw::script {

class TavroScript;
struct Exec;

struct Frame {
    Value* regs;
    Exec* ex;
};

enum class Flow : std::uint8_t {
    Normal, Return,
    ExitFor, ExitWhile, ExitDo, ExitLoop,
    ContFor, ContWhile, ContDo, ContLoop,
};

// Unwinds a run that was stopped or reset; scripts cannot catch it.
struct Abort {};

struct ENode {
    Type type;
    int line = 0;
    virtual ~ENode() = default;
    virtual Value eval(Frame& f) = 0;
    virtual std::int64_t i(Frame& f) { return eval(f).i; }
    virtual double d(Frame& f) { return eval(f).d; }
    virtual bool b(Frame& f) { return eval(f).b; }
    virtual QString s(Frame& f) { return eval(f).str(); }
    virtual bool isLValue() const { return false; }
    virtual bool isConst() const { return false; }
};
using ENodeP = std::unique_ptr<ENode>;

struct LNode : ENode {
    bool readOnly = false;
    virtual Value& ref(Frame& f) = 0;
    // Stores a value of the target's type (or, for a whole number or real
    // target, only its number).
    virtual void store(Frame& f, Value v) { ref(f) = std::move(v); }
    virtual void storeI(Frame& f, std::int64_t v) { ref(f).i = v; }
    virtual void storeD(Frame& f, double v) { ref(f).d = v; }
    virtual void storeB(Frame& f, bool v) { ref(f) = Value::ofBool(v); }
    Value eval(Frame& f) override { return ref(f); }
    std::int64_t i(Frame& f) override { return ref(f).i; }
    double d(Frame& f) override { return ref(f).d; }
    bool b(Frame& f) override { return ref(f).b; }
    QString s(Frame& f) override { return ref(f).str(); }
    bool isLValue() const override { return true; }
    virtual bool sameAs(const LNode*) const { return false; }
};

struct SNode {
    int line = 0;
    virtual ~SNode() = default;
    virtual Flow exec(Frame& f) = 0;
};
using SNodeP = std::unique_ptr<SNode>;

struct BlockNode final : SNode {
    std::vector<SNodeP> stmts;
    inline Flow exec(Frame& f) override;
};

struct ClassRt;
struct Program;

struct MethodDef {
    const ClassRt* cls = nullptr;  // the class of a method of a script class
    int meSlot = -1;               // where Me lives in the frame (after the parameters); -1 when shared
    bool shared = false;           // a class-level method or accessor: no Me
    bool accessor = false;         // the Get or Set of a computed property
    ast::Access access = ast::Access::Public;  // who may call it (checked when compiling)
    bool isEvent = false;          // an event's empty default or its handler: RaiseEvent only
    QString eventName;
    int vslot = -1;                // the method's place in its class's table
    int islot = -1;                // an interface's method: its place in every class's itable
    QString name;
    int line = 0;
    bool isFunction = false;
    std::vector<ParamInfo> params;
    std::vector<std::unique_ptr<ENode>> defaults;  // per parameter, null when required
    Type result;
    std::vector<Value> frameInit;  // initial slot values
    // Every slot holds a number, Boolean, colour or Nil, and so only ever
    // does: the frame is set up and given back as bytes.
    bool plainFrame = false;
    int resultSlot = -1;
    std::unique_ptr<BlockNode> body;
    // Exception block at the end of the method
    bool hasHandler = false;
    int handlerSlot = -1;
    QString handlerKind;
    std::unique_ptr<BlockNode> handler;
};

// A class defined in the script: its fields' initial values and its table of
// methods (an override takes the place of the method it replaces).
struct ClassRt {
    QString name;
    bool isInterface = false;
    const ClassRt* parent = nullptr;
    std::vector<const ClassRt*> interfaces;  // those it implements (an interface: aggregates)
    std::vector<int> itable;  // by an interface method's islot: the vtable slot that implements it
    std::vector<Value> fieldInit;
    struct ArrayField {
        int slot;
        Type elem;
        int dims;
        std::int64_t ub[3];
        int line;  // where it is declared: a shared one is made before the first statement runs
        // A new array of this field's element type and bounds.
        Value make() const {
            auto arr = newArray(elem, dims);
            arr->redim(ub);
            return Value::ofObject(std::move(arr), TK::Array);
        }
    };
    std::vector<ArrayField> arrays;  // made anew for each object
    std::vector<const MethodDef*> vtable;
    bool isA(const QString& cls) const {
        for (const ClassRt* c = this; c; c = c->parent) {
            if (c->name.compare(cls, Qt::CaseInsensitive) == 0)
                return true;
            for (const ClassRt* i : c->interfaces)
                if (i->isA(cls))
                    return true;
        }
        return false;
    }
    bool is(const ClassRt* other) const {
        for (const ClassRt* c = this; c; c = c->parent) {
            if (c == other)
                return true;
            for (const ClassRt* i : c->interfaces)
                if (i->is(other))
                    return true;
        }
        return false;
    }
};

// An object of a script class. It keeps its program alive, so that it can
// outlive the run that made it (held by a host's dictionary, say).
class ScriptObject : public fw::Object {
public:
    // The class is given at construction, before the object is listed: the
    // registry's listing reads its name from any thread.
    explicit ScriptObject(const ClassRt* of) : cls(of) {}
    std::shared_ptr<const Program> program;
    const ClassRt* const cls;
    std::vector<Value> fields;
    fw::MemoryCharge charge;  // the object and its fields, in the run's memory budget
    ~ScriptObject() override { dropValues(fields); }
    QString className() const override { return cls->name; }
};

struct Program {
    std::vector<std::unique_ptr<ClassRt>> classes;
    std::vector<std::unique_ptr<MethodDef>> methods;
    std::unique_ptr<BlockNode> main;
    std::vector<Value> globalsInit;
    std::vector<Value> sharedInit;               // the classes' shared fields, one set per run
    std::vector<ClassRt::ArrayField> sharedArrays;  // shared array fields, made at the start of a run
};

// Where the frames of a run's method calls live: one stack that grows in
// blocks which never move, so a slot's address stays valid while its call
// runs, and a call takes its slots without allocating once the stack has
// grown to the run's depth. The slots above the top hold nothing to let go
// of (Nil, or a number a plain frame left), so they can be written as bytes.
class SlotStack {
public:
    Value* push(size_t n) {
        if (top_ + n > size_) [[unlikely]]
            nextBlock(n);
        Value* p = cells_ + top_;
        top_ += n;
        return p;
    }
    // Gives back the last n slots taken (from p), emptied.
    void pop(Value* p, size_t n) noexcept {
        for (size_t k = 0; k < n; ++k)
            p[k].clear();
        lower(n);
    }
    // The same for slots that hold only numbers, Booleans, colours or Nil:
    // they are left as they are.
    void popPlain([[maybe_unused]] const Value* p, size_t n) noexcept {
        Q_ASSERT(std::all_of(p, p + n, [](const Value& v) { return Value::isPlain(v.t); }));
        lower(n);
    }

    // Calls fn with every slot taken now.
    template <class F>
    void forEachLive(F&& fn) const {
        for (size_t b = 0; b < blocks_.size() && b <= cur_; ++b) {
            const size_t n = b == cur_ ? top_ : blocks_[b].used;
            for (size_t k = 0; k < n; ++k)
                fn(std::as_const(blocks_[b].cells[k]));
        }
    }

private:
    struct Block {
        std::unique_ptr<Value[]> cells;
        size_t size = 0;
        size_t used = 0;  // the top when the next block was started
    };
    static constexpr size_t kFirstBlock = 64, kLargestBlock = 4096;
    void nextBlock(size_t n);
    void lower(size_t n) noexcept {
        top_ -= n;
        if (top_ == 0 && cur_ > 0) [[unlikely]]
            previousBlock();
    }
    void previousBlock() noexcept {
        --cur_;
        top_ = blocks_[cur_].used;
        cells_ = blocks_[cur_].cells.get();
        size_ = blocks_[cur_].size;
    }
    std::vector<Block> blocks_;
    size_t cur_ = 0;
    size_t top_ = 0;
    // The current block's cells and size, kept here so that a call's push
    // and pop touch nothing else (size 0 before the first block).
    Value* cells_ = nullptr;
    size_t size_ = 0;
};

struct Exec {
    const Program* prog = nullptr;
    std::shared_ptr<const Program> progHold;
    ContextObject* ctx = nullptr;
    TavroScript* script = nullptr;
    std::vector<Value> globals;
    std::vector<Value> shared;  // the classes' shared fields
    std::shared_ptr<fw::Object> held;  // a temporary array an element reference points into
    // The line of the statement an error left: statements do not write it
    // as they run (only an error reads it); the innermost one an error
    // unwinds through puts it here and sets lineKept, so that the blocks
    // around it leave it as it is. Whatever handles the error and lets the
    // run go on clears lineKept.
    int line = 0;
    bool lineKept = false;
    int errorLine = 0;
    std::uint32_t tick = 0;
    std::chrono::steady_clock::time_point deadline;
    bool hasDeadline = false;
    // When the host's poll hook last ran (fw::Clock microseconds).
    double polledAt = 0;
    // The slots of the script methods being called: with the globals, where
    // the run's texts are found when they are counted.
    SlotStack stack;
    // The slots of one call, taken from the stack for as long as it runs and
    // left empty (Nil) when it ends.
    struct FrameMark {
        Exec& ex;
        Value* regs;
        size_t n;
        bool plain;
        FrameMark(Exec& e, const MethodDef& m) : FrameMark(e, m, m.frameInit.size()) {}
        FrameMark(Exec& e, const MethodDef& m, size_t count)
            : ex(e), regs(e.stack.push(count)), n(count), plain(m.plainFrame) {
            if (!plain)
                copyIn(m.frameInit);
            else  // a few slots each: copied one at a time, without a call to memcpy
                copyPlain(regs, m.frameInit.data(), count);
        }
        // Inlined into each call: a plain frame's release is one subtraction.
        [[gnu::always_inline]] ~FrameMark() {
            if (plain) [[likely]]
                ex.stack.popPlain(regs, n);
            else
                ex.stack.pop(regs, n);
        }
        FrameMark(const FrameMark&) = delete;
        FrameMark& operator=(const FrameMark&) = delete;

    private:
        // Copies the initial values in; when a copy fails, the slots are
        // given back before the error goes on.
        void copyIn(const std::vector<Value>& init);
        // Plain values as bytes, through locals the stores cannot alias.
        static void copyPlain(Value* to, const Value* from, size_t count) {
            for (size_t k = 0; k < count; ++k)
                std::memcpy(static_cast<void*>(to + k), static_cast<const void*>(from + k), sizeof(Value));
        }
    };
    // The bytes of the distinct texts the run's variables, arrays and objects
    // hold now (the memory budget's recount of its estimate).
    std::int64_t measureTexts() const;

    // Called at loop back-edges and calls: stop, reset and time budget.
    void poll();
    inline void backEdge() {
        if ((++tick & 0x3FF) == 0)
            poll();
    }
    [[gnu::cold]] void keepLine(int at) noexcept {
        if (!lineKept) {
            line = at;
            lineKept = true;
        }
    }
    void print(const QString& s);
    QString input(const QString& prompt);
};

Flow BlockNode::exec(Frame& f) {
    for (const auto& s : stmts) {
        Flow r;
        try {
            r = s->exec(f);
        } catch (...) {
            f.ex->keepLine(s->line);
            throw;
        }
        if (r != Flow::Normal)
            return r;
    }
    return Flow::Normal;
}

// Counts a text of `chars` characters that is about to be made (or was just
// made) against the run's memory budget: OutOfMemoryException when it does
// not fit. Texts are shared between their copies, so they are only estimated
// as they are made; the budget recounts what is really held when the
// estimate reaches its limit.
inline void noteTexts(qsizetype chars, qsizetype texts) {
    if (fw::MemoryBudget* b = fw::MemoryBudget::current())
        b->addEstimate(std::int64_t(chars) * 2 + std::int64_t(texts) * 32);
}
inline void noteText(qsizetype chars) { noteTexts(chars, 1); }

// The script objects, and the arrays that can hold objects, that a script's
// runs made. Reference counting alone never frees a cycle (a node whose field
// points back at its parent); collect() finds the tracked objects that only
// other tracked objects still hold, breaks their references and so frees them.
// Objects something else holds (a variable of a running script, the host)
// stay whole and tracked.
class ObjectTracker {
public:
    void track(const std::shared_ptr<fw::Object>& o);
    void collect();
    size_t size() const { return objs_.size(); }

private:
    std::vector<std::weak_ptr<fw::Object>> objs_;
    size_t pruneAt_ = 4096;
};
// Where the run on this thread tracks what it makes (null outside runs).
extern thread_local ObjectTracker* tTracker;

// Depth of script method calls on this thread, across nested runs.
extern thread_local int tCallDepth;
extern int gMaxCallDepth;
// Whether the compiler folds common statement shapes (an If whose body is
// one Return, a Return of a whole number) into single nodes, and calls read
// whole-number arguments in place (a local, a constant, a local plus a
// constant) rather than through their nodes. Always on; tests turn it off
// to hold the folded forms to the plain tree's behaviour.
extern bool gFoldStatements;

// Compiles the source; throws CompileError.
std::shared_ptr<Program> compileProgram(const QString& source, const CommandTable* commands);

// The engine's built-in functions with ordinary signatures.
const CommandTable& builtinTable();
// Whether a built-in counts the text it returns against the memory budget
// itself (before making it, as it may be large): its calls count nothing more.
bool countsItsOwnText(const Command& builtin);
// Makes an exception of a kind by name (the framework's kinds and
// StackOverflowException); nullptr when the name is unknown.
std::exception_ptr makeException(const QString& kind, const QString& message, int number);
bool isExceptionKind(const QString& kind);

} // namespace fw::script

namespace fw::script {
// Lets scripts name a host's own exception kind (Catch e As GridException,
// New GridException("...")).
void registerExceptionKind(const QString& name, std::exception_ptr (*factory)(const QString&, int));
} // namespace fw::script
