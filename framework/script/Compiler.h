#pragma once
// The binder: resolves names, checks types, picks overloads and builds the
// tree of typed nodes. Stops at the first compile error. Internal to the
// engine; its work is spread over the Compile*.cpp files by topic:
//   Compiler.cpp             the driver, method bodies and scopes
//   CompileDeclarations.cpp  enumerations, method signatures, interfaces
//   CompileClasses.cpp       classes: fields, methods, properties, events
//   CompileConversions.cpp   type names, implicit conversions and their cost
//   CompileStatements.cpp    statements
//   CompileExpressions.cpp   expressions and operators
//   CompileMembers.cpp       members of classes, objects and exceptions
//   CompileCalls.cpp         calls, overloads, built-ins, array methods
#include <unordered_map>

#include <QHash>

#include "framework/core/Text.h"
#include "framework/script/CompileError.h"
#include "framework/script/Statements.h"

namespace fw::script::compiler {

using Err = CompileErrorCode;
using ast::Expr;
using ast::Stmt;

// Names compared as the language compares them: letter case ignored.
template <class V>
using ByName = std::unordered_map<QString, V, fw::TextHash, fw::SameTextKey>;

// A list in the order of its declarations whose first item of each name is
// found by name. A script from outside may declare tens of thousands of
// variables, constants, members or classes, and a search of the whole list
// for each declaration and each use took time by the square of their number.
template <class T>
class NamedList {
public:
    T& add(T item, const QString& name) {
        first_.emplace(name, items_.size());
        items_.push_back(std::move(item));
        return items_.back();
    }
    const T* find(const QString& name) const {
        const auto it = first_.find(name);
        return it == first_.end() ? nullptr : &items_[it->second];
    }
    std::size_t size() const { return items_.size(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T> items_;
    ByName<std::size_t> first_;
};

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
    NamedList<Var> vars;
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

    std::shared_ptr<Program> run();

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
        NamedList<std::int64_t> members;  // their values
    };
    NamedList<EnumInfo> enums_;

    static QString key(const QString& s) { return s.toLower(); }

    // --- script classes ---------------------------------------------------------------
    struct Candidate {
        const std::vector<ParamInfo>* params;
        const std::vector<std::unique_ptr<ENode>>* defaults;  // script methods only
        Type result;
        const MethodDef* method = nullptr;
        const Command* command = nullptr;
        bool builtin = false;
    };
    // A class's methods and events by place (vslot), with the places of each
    // name and of each event's name, in rising order, for the searches by
    // name that a class of many methods made over the whole table.
    class VTable {
    public:
        void push(const MethodDef* d);
        void set(std::size_t k, const MethodDef* d);
        const std::vector<std::size_t>& named(const QString& name) const { return placesOf(byName_, name); }
        const std::vector<std::size_t>& events(const QString& eventName) const { return placesOf(byEvent_, eventName); }
        const MethodDef* operator[](std::size_t k) const { return slots_[k]; }
        std::size_t size() const { return slots_.size(); }
        auto begin() const { return slots_.begin(); }
        auto end() const { return slots_.end(); }
        const std::vector<const MethodDef*>& list() const { return slots_; }

    private:
        using Places = ByName<std::vector<std::size_t>>;
        static const std::vector<std::size_t>& placesOf(const Places& index, const QString& name);
        static void place(Places& index, const QString& name, std::size_t k);
        static void unplace(Places& index, const QString& name, std::size_t k);
        std::vector<const MethodDef*> slots_;
        Places byName_;   // every method and event by its name
        Places byEvent_;  // the events by their event name
    };
    struct ClassInfo {
        const ast::ClassDecl* ast = nullptr;
        QString name;
        ClassInfo* parent = nullptr;
        ClassRt* rt = nullptr;
        NamedList<Var> fields;  // inherited ones first; slot = place in the object
        NamedList<Var> sharedFields;  // its own; slot = place in the run's shared values
        QHash<QString, std::vector<MethodInfo>> methods;  // its own, by lower-case name (shared ones too)
        VTable vtable;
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
        NamedList<Prop> props;             // its own computed properties
        std::vector<MethodInfo> accessors;  // their Get and Set, to compile
        bool declared = false;
        bool isInterface = false;
        std::vector<ClassInfo*> interfaces;  // it implements (an interface: aggregates)
        std::vector<int> interfaceLines;     // where each is named
        int visit = 0;                       // aggregation cycle search: 1 on the path, 2 done
        bool rooted = false;                 // its chain of parents is known to end
    };
    int interfaceSlots_ = 0;  // interface methods declared so far
    NamedList<std::unique_ptr<ClassInfo>> classes_;
    ClassInfo* curClass_ = nullptr;
    int line_ = 0;  // the line of the expression being bound
    int exprDepth_ = 0;

    // --- Compiler.cpp: method bodies and scopes ------------------------------------
    void compileMethod(MethodInfo& mi);
    const Var* lookupVar(const QString& name) const;
    Var& declare(const QString& name, const Type& t, int line);
    static bool scalarTypeName(const QString& n);
    int hiddenSlot(const Type& t);
    std::unique_ptr<LNode> varNode(const Var& v);
    std::unique_ptr<LNode> slotNode(int slot, const Type& t) { return std::make_unique<nodes::Local>(slot, t); }

    // --- CompileDeclarations.cpp ---------------------------------------------------
    const EnumInfo* findEnum(const QString& name) const;
    void declareEnum(const ast::Enum& e);
    MethodDef* declareMethod(const ast::Method& m, std::vector<MethodInfo>& list);
    ClassInfo* findClass(const QString& name) const;
    ClassInfo* classOf(const Type& t) const;
    static bool derives(const ClassInfo* c, const ClassInfo* base);
    void aggregationCycle(ClassInfo& ci);
    void declareInterface(ClassInfo& ci);
    static bool sameSignature(const MethodDef* a, const MethodDef* b);
    void implementInterfaces(ClassInfo& ci);

    // --- CompileClasses.cpp --------------------------------------------------------
    void declareClasses();
    void declareClass(ClassInfo& ci);
    void handler(ClassInfo& ci, const ast::Method& m, MethodDef* def);
    void propertyDecl(ClassInfo& ci, const ast::Property& p);
    void memberClashes(const ClassInfo& ci);
    void fieldDecl(ClassInfo& ci, const Stmt& s);

    // --- CompileConversions.cpp ----------------------------------------------------
    Type scalarType(const QString& name, int line);
    Type typeOf(const ast::TypeRef& t);
    static bool isException(const Type& t) { return t.k == TK::Object && isExceptionKind(t.cls); }
    int cost(const Type& from, const Type& to) const;
    ENodeP convert(ENodeP e, const Type& to, int line, Err err = Err::IncompatibleAssignment);
    ENodeP condition(const Expr& e);
    ENodeP intExpr(const Expr& e, Err err);

    // --- CompileStatements.cpp -----------------------------------------------------
    std::unique_ptr<BlockNode> block(const ast::Block& b, bool newScope = true);
    template <class N>
    void add(std::vector<SNodeP>& out, std::unique_ptr<N> n, int line) {
        n->line = line;
        out.push_back(std::move(n));
    }
    template <nodes::Store K>
    void storeNode(std::unique_ptr<LNode> target, ENodeP value, std::vector<SNodeP>& out, int line) {
        if constexpr (K == nodes::Store::Int || K == nodes::Store::Real) {
            if (auto* l = dynamic_cast<const nodes::Local*>(target.get())) {
                if constexpr (K == nodes::Store::Int)
                    if (SNodeP u = nodes::updateSlot(*l, value))
                        return add(out, std::move(u), line);
                return add(out, std::make_unique<nodes::AssignSlot<K>>(l->k, std::move(value)), line);
            }
        }
        auto n = std::make_unique<nodes::AssignAs<K>>();
        n->target = std::move(target);
        n->value = std::move(value);
        add(out, std::move(n), line);
    }
    void statement(const Stmt& s, std::vector<SNodeP>& out);
    void dim(const Stmt& s, std::vector<SNodeP>& out);
    void constant(const Stmt& s);
    void redim(const Stmt& s, std::vector<SNodeP>& out);
    std::unique_ptr<LNode> lvalue(const Expr& e, int line);
    const ClassInfo::Prop* propertyTarget(const Expr& t, ENodeP& obj);
    void assign(const Stmt& s, std::vector<SNodeP>& out);
    void callStmt(const Stmt& s, std::vector<SNodeP>& out);
    void select(const Stmt& s, std::vector<SNodeP>& out);
    void forLoop(const Stmt& s, std::vector<SNodeP>& out);
    void forEach(const Stmt& s, std::vector<SNodeP>& out);
    template <class N>
    void forRange(const Stmt& s, const Var& v, TK k, std::unique_ptr<N> n, std::vector<SNodeP>& out);
    template <class N>
    void forBody(const Stmt& s, std::unique_ptr<N> n, std::vector<SNodeP>& out);
    void tryStmt(const Stmt& s, std::vector<SNodeP>& out);

    // --- CompileExpressions.cpp ----------------------------------------------------
    ENodeP expr(const Expr& e, bool asTarget = false);
    ENodeP exprInner(const Expr& e, bool asTarget);
    ENodeP element(ENodeP arr, const Expr& e);
    ENodeP binary(const QString& opText, ENodeP a, ENodeP b, int line);
    ENodeP isaNode(ENodeP a, const QString& cls);

    // --- CompileMembers.cpp --------------------------------------------------------
    static const Var* findFieldIn(const ClassInfo* ci, const QString& name);
    static const Var* findSharedIn(const ClassInfo* ci, const QString& name);
    static const ClassInfo::Prop* findPropIn(const ClassInfo* ci, const QString& name);
    std::vector<Candidate> sharedCands(const ClassInfo* ci, const QString& name) const;
    static std::vector<Candidate> instanceCands(const ClassInfo& ci, const QString& name);
    const Var* findField(const QString& name) const;
    bool inClass() const { return curClass_ && current_; }
    bool inShared() const { return inClass() && current_->shared; }
    void checkAccess(ast::Access access, const ClassRt* owner, Err err, int line, const QString& name) const;
    const Var* usable(const Var* v, int line) const;
    const ClassInfo::Prop* usable(const ClassInfo::Prop* p, int line) const;
    void usable(const MethodDef* m, int line) const;
    ENodeP meNode(Err sharedErr = Err::SharedMethodUsesField);
    ENodeP methodCall(const QString& name, std::vector<Candidate>& cands, ENodeP obj, bool virt,
                      const std::vector<const Expr*>& args, int line, bool statement);
    ENodeP propGet(const ClassInfo::Prop& p, ENodeP obj, int line);
    ENodeP propSet(const ClassInfo::Prop& p, ENodeP obj, ENodeP value, int line);
    const ClassInfo* superClass(int line);
    static bool isSuper(const Expr& e) { return e.kind == Expr::Self && e.text == QLatin1String("super"); }
    static bool isMe(const Expr& e) { return e.kind == Expr::Self && e.text != QLatin1String("super"); }
    ENodeP classMember(const ClassInfo& ci, ENodeP obj, bool viaSuper, const QString& name,
                       const std::vector<const Expr*>* args, int line, bool statement);
    ENodeP elementOf(ENodeP arr, const std::vector<const Expr*>& args, int line, Err notArray);
    const ClassInfo* staticOwner(const Expr& lhs, bool& viaSuper);
    ENodeP raiseEvent(const Expr& e, bool statement);
    std::unique_ptr<LNode> fieldNode(ENodeP obj, const Var& v);
    ENodeP classCall(ENodeP obj, const ClassInfo& ci, const QString& name, const std::vector<const Expr*>& args,
                     int line, bool statement);
    ENodeP newObject(const QString& cls, const std::vector<ast::ExprP>& args, int line);
    ENodeP member(const Expr& e);
    std::unique_ptr<SNode> exceptionSetter(ENodeP obj, const QString& name, const Expr& value, int line);

    // --- CompileCalls.cpp ----------------------------------------------------------
    ENodeP call(const Expr& target, const std::vector<const Expr*>& args, int line, bool statement);
    ENodeP resolve(const QString& name, std::vector<Candidate>& cands, const std::vector<const Expr*>& args,
                   int line, bool statement);
    ENodeP special(Special sp, const std::vector<const Expr*>& args, int line, bool statement);
    ENodeP methodOnValue(const Expr& target, const std::vector<const Expr*>& args, int line, bool statement);
};

} // namespace fw::script::compiler
