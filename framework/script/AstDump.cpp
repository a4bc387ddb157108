// The syntax tree as indented text, for tests that compare whole trees.
#include <QStringList>

#include "framework/core/Numbers.h"
#include "framework/script/Ast.h"

namespace fw::script::ast {

namespace {

// Walks the tree from the enumerations down to the main body's statements and appends one text
// line per node to a shared string. Declarations and statements write their own heading line
// through line(), then hand their children down one level deeper. Expressions go through lines(),
// which recurses over operands and arguments and takes the node's own wording from head(). The
// depth travels as a parameter, so the growing text is the sole state, and the order of the calls
// is the order of the output. Changing a word, a blank or the order of two calls changes what
// whole-tree comparisons see.
class Dumper {
public:
    QString text;

    // Output is grouped by kind, so how classes, methods and main statements were interleaved in
    // the source does not show. An empty program leaves the text empty.
    void program(const Program& p) {
        for (const auto& e : p.enums)
            enumDecl(*e);
        for (const auto& c : p.classes)
            classDecl(*c);
        for (const auto& m : p.methods)
            method(*m, 0);
        for (const auto& s : p.main)
            stmt(*s, 0);
    }

private:
    // Ends each line with a newline, the last one included, so expected texts need the trailing
    // newline too.
    void line(int depth, const QString& s) {
        text += QString(depth * 2, QLatin1Char(' ')) + s + QLatin1Char('\n');
    }
    // A line that names a child by its role, then the child's own lines.
    void labelled(int depth, const QString& label, const Expr* e) {
        // A null child still gets a line. For f(a,,b) the middle argument prints as "arg: (none)",
        // which keeps the argument positions visible. Callers that want no line for a missing
        // child test the pointer first.
        if (!e)
            return line(depth, label + QStringLiteral(": (none)"));
        lines(*e, depth, label + QStringLiteral(": "));
    }
    // The label line is written even when the block is empty, so an empty body still shows as
    // "body:".
    void block(int depth, const QString& label, const Block& b) {
        line(depth, label + QLatin1Char(':'));
        for (const auto& s : b)
            stmt(*s, depth + 1);
    }

    static QString type(const TypeRef& t) {
        QString s = t.name;
        // One dimension needs no comma and each further one adds one: dims 1 gives "()", dims 2
        // gives "(,)". The test for zero also keeps the comma count from going negative.
        if (t.dims)
            s += QLatin1Char('(') + QString(t.dims - 1, QLatin1Char(',')) + QLatin1Char(')');
        return s;
    }
    // Starts with its own blank and is empty when no type name was given, so callers can append it
    // directly to a name.
    static QString asType(const TypeRef& t) { return t.given() ? QStringLiteral(" As ") + type(t) : QString(); }
    // Public access is left unwritten, being the default. Each word carries its trailing blank, so
    // the result can be put straight before the keyword.
    static QString modifiers(Access a, bool shared) {
        QString s;
        if (a == Access::Private)
            s += QStringLiteral("Private ");
        else if (a == Access::Protected)
            s += QStringLiteral("Protected ");
        if (shared)
            s += QStringLiteral("Shared ");
        return s;
    }
    static QString quoted(const QString& s) {
        QString q = s;
        // Doubles the quotes inside the value, so a"b prints as "a""b" and an inner quote can't be
        // taken for the end of the literal.
        q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    }

    // --- expressions ---------------------------------------------------------
    static QString head(const Expr& e) {
        // Keeps New Foo and New Foo() apart in the output, which the argument list can't do since
        // it is empty in both.
        const QString parens = e.hasParens ? QStringLiteral("()") : QString();
        switch (e.kind) {
        case Expr::IntLit: return QStringLiteral("IntLit ") + QString::number(e.ival);
        case Expr::RealLit: return QStringLiteral("RealLit ") + fw::str(e.dval);
        case Expr::StrLit: return QStringLiteral("StrLit ") + quoted(e.text);
        case Expr::ColorLit:
            // Cut to 32 bits and padded to eight digits, so 255 prints as &h000000FF. The
            // upper-casing applies to the digits alone; the prefix keeps its small h.
            return QStringLiteral("ColorLit &h") + QStringLiteral("%1").arg(quint32(e.ival), 8, 16, QLatin1Char('0')).toUpper();
        case Expr::BoolLit: return e.ival ? QStringLiteral("BoolLit True") : QStringLiteral("BoolLit False");
        case Expr::NilLit: return QStringLiteral("NilLit");
        case Expr::Name: return QStringLiteral("Name ") + e.text;
        case Expr::Member: return QStringLiteral("Member ") + e.text;
        case Expr::Call: return QStringLiteral("Call") + parens;
        case Expr::Unary: return QStringLiteral("Unary ") + e.text;
        case Expr::Binary: return QStringLiteral("Binary ") + e.text;
        case Expr::IfExpr: return QStringLiteral("IfExpr");
        case Expr::New: return QStringLiteral("New ") + e.text + parens;
        case Expr::Self: return QStringLiteral("Self ") + e.text;
        case Expr::RaiseEvent: return QStringLiteral("RaiseEvent ") + e.text + parens;
        }
        // The switch has no default and covers each kind of the enumeration; this is reached only
        // by a value outside it.
        return QStringLiteral("?");
    }
    // The label goes on the node's own line and is not passed down. The binary a + 1 under the
    // label "init: " gives "init: Binary +", then "Name a" and "IntLit 1" one level deeper. Left
    // comes before right, and the arguments come last.
    void lines(const Expr& e, int depth, const QString& label = {}) {
        line(depth, label + head(e));
        if (e.lhs)
            lines(*e.lhs, depth + 1);
        if (e.rhs)
            lines(*e.rhs, depth + 1);
        for (const auto& a : e.args)
            labelled(depth + 1, QStringLiteral("arg"), a.get());
    }
    void args(int depth, const std::vector<ExprP>& list, const QString& label = QStringLiteral("arg")) {
        for (const auto& a : list)
            labelled(depth, label, a.get());
    }

    // --- statements ----------------------------------------------------------
    void stmt(const Stmt& s, int depth) {
        const int in = depth + 1;
        switch (s.kind) {
        case Stmt::Dim: {
            QStringList names;
            // The brackets written here come from dims, the form without sizes. Sizes are
            // expressions and follow as child lines, labelled with the variable's name so that
            // several arrays in one statement stay distinguishable: "a bound: IntLit 5".
            for (const DimName& n : s.names)
                names << (n.dims ? n.name + QLatin1Char('(') + QString(n.dims - 1, QLatin1Char(',')) + QLatin1Char(')')
                                 : n.name);
            QString h = modifiers(s.access, s.shared) + QStringLiteral("Dim ") + names.join(QStringLiteral(", "));
            if (s.asNew)
                h += QStringLiteral(" As New ") + s.type.name;
            else
                h += asType(s.type);
            line(depth, h);
            for (const DimName& n : s.names)
                args(in, n.bounds, n.name + QStringLiteral(" bound"));
            args(in, s.newArgs);
            // No line at all when there is no initial value, unlike a Const, whose value line is
            // always written.
            if (s.init)
                labelled(in, QStringLiteral("init"), s.init.get());
            return;
        }
        case Stmt::Const:
            // Reads the first name without a check, so a Const statement must hold at least one.
            line(depth, QStringLiteral("Const ") + s.names[0].name + asType(s.type));
            return labelled(in, QStringLiteral("value"), s.init.get());
        case Stmt::ReDim:
            line(depth, QStringLiteral("ReDim"));
            // The target is dereferenced directly, here and in Assign and CallStmt, so it must not
            // be null. The bounds may hold null entries, since they pass through labelled().
            lines(*s.target, in);
            return args(in, s.args, QStringLiteral("bound"));
        case Stmt::Assign:
            line(depth, QStringLiteral("Assign ") + s.op);
            lines(*s.target, in);
            return lines(*s.value, in);
        case Stmt::CallStmt:
            line(depth, QStringLiteral("CallStmt") + s.op);
            lines(*s.target, in);
            return args(in, s.args);
        case Stmt::If:
            // An If whose op is "dims" is only a wrapper: its declarations sit in the first block
            // and it has no condition to print. It must be caught before the general case, which
            // would show that block as an "else".
            if (s.op == QLatin1String("dims")) {  // several declarations on one line
                line(depth, QStringLiteral("Dims"));
                for (const auto& d : s.blocks[0])
                    stmt(*d, in);
                return;
            }
            line(depth, QStringLiteral("If"));
            // Conditions and blocks run in step, and a block past the last condition is the Else.
            // Two conditions with three blocks print cond, then, cond, then, else, all at one
            // level, so an ElseIf is a further pair and not a nested If.
            for (size_t k = 0; k < s.blocks.size(); ++k) {
                if (k < s.conds.size()) {
                    labelled(in, QStringLiteral("cond"), s.conds[k].get());
                    block(in, QStringLiteral("then"), s.blocks[k]);
                } else {
                    block(in, QStringLiteral("else"), s.blocks[k]);
                }
            }
            return;
        case Stmt::Select:
            line(depth, QStringLiteral("Select"));
            labelled(in, QStringLiteral("value"), s.value.get());
            for (const CaseClause& c : s.cases) {
                // An empty item list is what marks Case Else; there is no separate flag.
                line(in, c.items.empty() ? QStringLiteral("Case Else") : QStringLiteral("Case"));
                for (const CaseItem& it : c.items) {
                    if (it.kind == CaseItem::Value) {
                        labelled(in + 1, QStringLiteral("is"), it.a.get());
                    } else if (it.kind == CaseItem::Is) {
                        // Case Is < 5 prints as "is <: IntLit 5", while a plain value has the
                        // label "is" alone. Both use just the first expression; a range uses both.
                        labelled(in + 1, QStringLiteral("is ") + it.op, it.a.get());
                    } else {
                        labelled(in + 1, QStringLiteral("from"), it.a.get());
                        labelled(in + 1, QStringLiteral("to"), it.b.get());
                    }
                }
                block(in + 1, QStringLiteral("body"), c.body);
            }
            return;
        case Stmt::For:
            line(depth, QStringLiteral("For ") + s.var + asType(s.varType));
            labelled(in, QStringLiteral("from"), s.value.get());
            // The direction shows in the label, so For i = 10 DownTo 1 gives "downto: IntLit 1". A
            // step gets a line only if one was written.
            labelled(in, s.downTo ? QStringLiteral("downto") : QStringLiteral("to"), s.limit.get());
            if (s.step)
                labelled(in, QStringLiteral("step"), s.step.get());
            return block(in, QStringLiteral("body"), s.body);
        case Stmt::ForEach:
            line(depth, QStringLiteral("ForEach ") + s.var + asType(s.varType));
            labelled(in, QStringLiteral("in"), s.value.get());
            return block(in, QStringLiteral("body"), s.body);
        case Stmt::While:
        case Stmt::Do: {
            line(depth, s.kind == Stmt::While ? QStringLiteral("While") : QStringLiteral("Do"));
            const QString cond = s.untilCond ? QStringLiteral("until") : QStringLiteral("while");
            // The condition is printed before or after the body according to where it is tested.
            // Do … Loop Until x ends with "loop until: Name x" after the body; a Do without a
            // condition has neither line.
            if (s.cond && s.condAtTop)
                labelled(in, cond, s.cond.get());
            block(in, QStringLiteral("body"), s.body);
            if (s.cond && !s.condAtTop)
                labelled(in, QStringLiteral("loop ") + cond, s.cond.get());
            return;
        }
        case Stmt::Exit:
        case Stmt::Continue: {
            // The blank belongs to the word that follows, so a bare Exit has no trailing blank.
            const QString what = s.what.isEmpty() ? QString() : QLatin1Char(' ') + s.what;
            return line(depth, (s.kind == Stmt::Exit ? QStringLiteral("Exit") : QStringLiteral("Continue")) + what);
        }
        case Stmt::Return:
            line(depth, QStringLiteral("Return"));
            if (s.value)
                lines(*s.value, in);
            return;
        case Stmt::Raise:
            line(depth, QStringLiteral("Raise"));
            return lines(*s.value, in);
        case Stmt::Try:
            line(depth, QStringLiteral("Try"));
            block(in, QStringLiteral("body"), s.body);
            // Trimming drops the blank left after "catch" when the clause names neither variable
            // nor type, giving "catch:".
            for (const CatchClause& c : s.catches)
                block(in, (QStringLiteral("catch ") + c.var + asType(c.type)).trimmed(), c.body);
            // Goes by the flag and not by the block's contents, so an empty Finally still prints
            // and differs from a Try without one.
            if (s.hasFinally)
                block(in, QStringLiteral("finally"), s.finallyBody);
            return;
        }
    }

    // --- declarations --------------------------------------------------------
    void method(const Method& m, int depth) {
        QStringList ps;
        for (const Param& p : m.params) {
            QString s;
            if (p.byRef)
                s += QStringLiteral("ByRef ");
            if (p.optional)
                s += QStringLiteral("Optional ");
            if (p.paramArray)
                s += QStringLiteral("ParamArray ");
            ps << s + p.name + asType(p.type);
        }
        // The event test comes first, so an event is headed "Event" whatever isFunction says. The
        // result type follows the closing bracket and vanishes when none is given.
        QString h = modifiers(m.access, m.shared)
                    + (m.isEvent ? QStringLiteral("Event ") : m.isFunction ? QStringLiteral("Function ") : QStringLiteral("Sub "))
                    + m.name + QLatin1Char('(') + ps.join(QStringLiteral(", ")) + QLatin1Char(')') + asType(m.result);
        if (!m.handles.isEmpty())
            h += QStringLiteral(" Handles ") + m.handles;
        if (!m.implements.isEmpty())
            h += QStringLiteral(" Implements ") + m.implements;
        line(depth, h);
        // Default values are expressions and can't stand in the heading, so they follow as child
        // lines under the parameter's name, such as "n default: IntLit 3".
        for (const Param& p : m.params)
            if (p.defaultValue)
                labelled(depth + 1, p.name + QStringLiteral(" default"), p.defaultValue.get());
        // An event is a declaration without code, so it ends here instead of showing an empty
        // body.
        if (m.isEvent)
            return;
        block(depth + 1, QStringLiteral("body"), m.body);
        if (m.hasException)
            block(depth + 1, (QStringLiteral("exception ") + m.exceptionVar + asType(m.exceptionType)).trimmed(),
                  m.exceptionBody);
    }

    void classDecl(const ClassDecl& c) {
        QString h = (c.isInterface ? QStringLiteral("Interface ") : QStringLiteral("Class ")) + c.name;
        if (!c.parent.isEmpty())
            h += QStringLiteral(" Inherits ") + c.parent;
        QStringList names;
        for (const NameRef& n : c.interfaces)
            names << n.name;
        // The same list means two things: interfaces a class implements, or interfaces an
        // interface aggregates.
        if (!names.isEmpty())
            h += (c.isInterface ? QStringLiteral(" Aggregates ") : QStringLiteral(" Implements ")) + names.join(QStringLiteral(", "));
        line(0, h);
        for (const auto& f : c.fields)
            stmt(*f, 1);
        for (const auto& m : c.methods)
            method(*m, 1);
        // Accessors are complete methods and print with their own heading and body one level below
        // the property. A missing one leaves no line, which is how a read-only property shows.
        for (const auto& p : c.properties) {
            line(1, modifiers(p->access, p->shared) + QStringLiteral("Property ") + p->name + asType(p->type));
            if (p->get)
                method(*p->get, 2);
            if (p->set)
                method(*p->set, 2);
        }
    }

    void enumDecl(const Enum& e) {
        line(0, QStringLiteral("Enum ") + e.name + asType(e.type));
        for (const EnumMember& m : e.members) {
            // Tested here because labelled() would print "(none)" for a member without a value.
            // Red = 3 gives "Red: IntLit 3", and a following Green just "Green"; the number it
            // will take is not worked out.
            if (m.value)
                labelled(1, m.name, m.value.get());
            else
                line(1, m.name);
        }
    }
};

} // namespace

// Starts from a fresh Dumper, so calls share nothing and the tree is only read.
QString dump(const Program& p) {
    Dumper d;
    d.program(p);
    return d.text;
}

} // namespace fw::script::ast
