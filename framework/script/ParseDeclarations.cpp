// Declarations: methods and their parameters, classes, interfaces, events,
// properties and enumerations.
#include "framework/script/Parser.h"

namespace fw::script::parser {

// --- methods ---------------------------------------------------------------
// The optional "(a As T, ...)" after a method's or event's name.
void Parser::paramList(Method& m) {
    // An empty "()" is used up by these two accepts, so the loop starts only when at least one
    // parameter must follow. After each comma another parameter is required, so "(a As T, )" goes
    // back into param() and does not end the list.
    if (accept("(") && !accept(")")) {
        do {
            // param() looks at the parameters already stored in `m` to refuse one that follows a
            // ParamArray, so each must be pushed before the next is read.
            m.params.push_back(param(m));
        } while (accept(","));
        expect(")");
    }
}

// A Sub or Function; in an interface only its first line (`bodyless`).
std::unique_ptr<Method> Parser::method(bool bodyless) {
    // Reads the clauses in a fixed order: name, parameters, As, Handles, Implements. Each clause
    // is optional except the result type of a Function, which is required here.
    auto m = std::make_unique<Method>();
    m->line = line();
    // Whatever word stands here is taken, and anything but "function" counts as a Sub. The caller
    // must already have seen one of the two words, as classDecl() and interfaceDecl() do.
    m->isFunction = take().is("function");
    m->name = ident();
    paramList(*m);
    if (accept("as")) {
        if (!m->isFunction)
            fail(Err::Syntax, QStringLiteral("a Sub has no result type"));
        m->result = typeRef();
    } else if (m->isFunction) {
        fail(Err::Syntax, QStringLiteral("a Function needs a result type"));
    }
    if (peek().is("handles")) {
        take();
        m->handlesLine = line();
        m->handles = ident();
    }
    if (peek().is("implements")) {
        take();
        m->implementsLine = line();
        m->implements = ident();
        // Interface and method are kept as one string: "Implements Shape.Area" is stored as
        // "Shape.Area". The point is required, so an interface name alone is refused.
        expect(".");
        m->implements += QLatin1Char('.') + ident();
    }
    endOfStatement();
    // Leaving before the push below keeps nest_ balanced for interface methods, whose body stays
    // empty.
    if (bodyless)
        return m;
    // exitStmt() searches nest_ from its last entry and stops at "sub" or "function". The entry
    // must therefore be there before the body is read, or Exit Sub and Exit Function inside it
    // would find nothing to leave.
    nest_.push_back(m->isFunction ? QStringLiteral("function") : QStringLiteral("sub"));
    m->body = block(m->line, Err::Syntax, {"end", "exception"});
    // The section may be written as "Exception", "Exception e" or "Exception e As T". The variable
    // and the type stay empty when they are left out.
    if (accept("exception")) {
        m->hasException = true;
        if (!atEnd()) {
            m->exceptionVar = ident();
            if (accept("as"))
                m->exceptionType = typeRef();
        }
        endOfStatement();
        m->exceptionBody = block(m->line, Err::Syntax, {"end"});
    }
    // Popped only after the exception section, so Exit Sub or Exit Function is accepted there as
    // well as in the main body.
    nest_.pop_back();
    m->endLine = line();
    expect("end");
    // "End" and the word after it are separate tokens, and the second must match the opening word:
    // a Function closed by "End Sub" fails here.
    if (!(m->isFunction ? accept("function") : accept("sub")))
        fail(Err::Syntax, m->isFunction ? QStringLiteral("End Function expected") : QStringLiteral("End Sub expected"));
    endOfStatement();
    return m;
}

// Reads one parameter: option words in any order, then name, dimensions, type and default value.
// `m` supplies only the parameters that came before it.
Param Parser::param(const Method& m) {
    Param p;
    p.line = line();
    for (;;) {
        // Takes the option word if it is next and returns true, otherwise leaves the token alone.
        // The flag also serves to spot repeats: in "Optional Optional a As T" the second word
        // finds p.optional already set.
        auto option = [&](const char* name, bool& flag) {
            if (!peek().is(name))
                return false;
            if (flag)
                fail(Err::RepeatedParameterOption, QString::fromLatin1(name));
            take();
            flag = true;
            return true;
        };
        bool byVal = false;
        if (option("byref", p.byRef) || option("byval", byVal) || option("optional", p.optional)
            || option("paramarray", p.paramArray))
            continue;
        if (peek().is("assigns") || peek().is("extends"))
            fail(Err::Syntax, QStringLiteral("%1 parameters are not supported").arg(peek().text));
        if (byVal && p.byRef)
            fail(Err::IncompatibleParameterOptions);
        break;
    }
    if (p.paramArray && p.byRef)
        fail(Err::IncompatibleParameterOptions);
    // Nothing may follow a ParamArray, so only the last parameter can be one.
    if (!m.params.empty() && m.params.back().paramArray)
        fail(p.paramArray ? Err::SeveralParamArrays : Err::ParameterAfterParamArray);
    p.name = ident();
    // Dimensions written after the name: "a" gives 0, "a()" gives 1 and "a(,)" gives 2, one more
    // than the number of commas.
    int extraDims = 0;
    if (accept("(")) {
        extraDims = 1;
        while (accept(","))
            ++extraDims;
        expect(")");
    }
    expect("as");
    p.type = typeRef();
    // Added rather than assigned, so dimensions that typeRef() found on the type itself are kept.
    // The ParamArray check below needs this sum, because either spelling of an array is refused
    // there.
    p.type.dims += extraDims;
    if (p.paramArray && p.type.dims > 0)
        fail(Err::ParamArrayDimensions);
    // A default value makes the parameter optional even without the word Optional. It cannot be
    // combined with ByRef or ParamArray.
    if (accept("=")) {
        if (p.byRef)
            fail(Err::ByRefDefault);
        if (p.paramArray)
            fail(Err::ParamArrayDefault);
        p.defaultValue = expr();
        p.optional = true;
    }
    return p;
}

// Each pass of the loop reads one member: first its modifiers, then the word that tells what kind
// of member it is. Only End Class leaves the loop normally.
std::unique_ptr<ClassDecl> Parser::classDecl() {
    auto c = std::make_unique<ClassDecl>();
    c->line = line();
    take();
    c->name = ident();
    endOfStatement();
    for (;;) {
        skipEols();
        // Modifiers: Shared makes a member the class's own; Global has no
        // meaning inside a class.
        bool shared = false;
        // Set anew for each member, so a modifier never carries over to the next one. A member
        // without an access word is public, and of several access words the last one counts.
        Access access = Access::Public;
        while (peek().is("private") || peek().is("public") || peek().is("protected")
               || peek().is("global") || peek().is("shared") || peek().is("static")) {
            if (peek().is("global"))
                fail(Err::GlobalClassMember);
            if (peek().is("shared"))
                shared = true;
            if (peek().is("private"))
                access = Access::Private;
            else if (peek().is("protected"))
                access = Access::Protected;
            else if (peek().is("public"))
                access = Access::Public;
            take();
        }
        // Reported on the line of the Class statement, since the end of the source would say
        // nothing about which class was left open.
        if (peek().kind == Tok::Eof)
            compileError(Err::Syntax, c->line, QStringLiteral("End Class expected"));
        // Two tokens are checked before either is taken. An "End" followed by some other word
        // matches none of the branches and ends in the error at the bottom of the loop.
        if (peek().is("end") && peek(1).is("class")) {
            if (shared)
                fail(Err::Syntax);
            take();
            take();
            endOfStatement();
            return c;
        }
        if (peek().is("inherits")) {
            take();
            if (!c->parent.isEmpty())
                fail(Err::MultipleInheritance);
            // A parent already stored means a second Inherits, so the check above has to run
            // before this assignment.
            c->parentLine = line();
            c->parent = ident();
            endOfStatement();
        } else if (peek().is("implements")) {
            take();
            // nameList() appends, so several Implements lines in one class add up.
            nameList(c->interfaces);
            endOfStatement();
        } else if (peek().is("sub") || peek().is("function")) {
            c->methods.push_back(method());
            // method() knows nothing of the modifiers read above, so they are put on the finished
            // method.
            c->methods.back()->shared = shared;
            c->methods.back()->access = access;
        } else if (peek().is("event")) {
            c->methods.push_back(eventDecl());
        } else if (peek().is("property")) {
            // `shared` is passed in because propertyDecl() copies it to the Get and Set methods
            // too; the access level is set on the property alone.
            c->properties.push_back(propertyDecl(shared));
            c->properties.back()->access = access;
        } else if (peek().is("dim") || peek().is("var")) {
            c->fields.push_back(dim());
            // dim() may return a group of declarations instead of a single one, so the modifiers
            // are set through markField().
            markField(*c->fields.back(), shared, access);
        } else if (peek().kind == Tok::Ident && peek(1).is("as")) {
            // A property declared as "name As Type [= value]": a Dim without
            // its keyword.
            c->fields.push_back(dimNames(line()));
            markField(*c->fields.back(), shared, access);
        } else {
            fail(Err::Syntax, QStringLiteral("a field, a method or End Class expected"));
        }
    }
}

// Name[, Name…] after Implements or Aggregates.
void Parser::nameList(std::vector<NameRef>& out) {
    do {
        NameRef n;
        n.line = line();
        n.name = ident();
        out.push_back(n);
    } while (accept(","));
}

// Interface Name [Aggregates Other, …], then the first lines of its
// methods (no bodies, no End Sub), then End Interface.
std::unique_ptr<ClassDecl> Parser::interfaceDecl() {
    auto c = std::make_unique<ClassDecl>();
    c->line = line();
    // Interfaces share ClassDecl with classes and differ by this flag. Names after Aggregates go
    // into the same list that a class uses for Implements.
    c->isInterface = true;
    take();
    c->name = ident();
    if (accept("aggregates"))
        nameList(c->interfaces);
    endOfStatement();
    while (!closes("interface", c->line)) {
        skipModifiers();
        if (!peek().is("sub") && !peek().is("function"))
            fail(Err::Syntax, QStringLiteral("an interface holds only the first lines of methods"));
        // method() still accepts Handles and Implements after a bodyless first line, which is why
        // both are refused right after it returns.
        auto m = method(true);
        if (!m->handles.isEmpty() || !m->implements.isEmpty())
            fail(Err::Syntax);
        c->methods.push_back(std::move(m));
    }
    return c;
}

// The next line of a declaration block that runs to "End <what>": true
// (and the closing line read) when it is that end.
bool Parser::closes(const char* what, int openLine) {
    // On false nothing but line ends has been read, so the caller continues at the first word of
    // the next declaration. An "End" with a different word also gives false and is left for the
    // caller to refuse.
    skipEols();
    if (peek().kind == Tok::Eof)
        compileError(Err::Syntax, openLine, QStringLiteral("End %1 expected").arg(QLatin1String(what)));
    if (!peek().is("end") || !peek(1).is(what))
        return false;
    take();
    take();
    endOfStatement();
    return true;
}

// dimNames() wraps "a As Integer, b As String" in an If statement with both declarations in
// blocks[0]. Marking only the wrapper would lose the modifiers of `a` and `b`.
void Parser::markField(Stmt& s, bool shared, Access access) {
    s.shared = shared;
    s.access = access;
    if (s.kind == Stmt::If)  // several declarations on one line
        for (auto& d : s.blocks[0]) {
            d->shared = shared;
            d->access = access;
        }
}

// Event Name[(params)] [As Type]: a hook that subclasses fill with a
// handler; raising an event nobody handles does nothing (a Function
// event gives its type's initial value).
std::unique_ptr<Method> Parser::eventDecl() {
    auto m = std::make_unique<Method>();
    m->line = line();
    take();
    m->name = ident();
    // An event is stored as a Method without a body, among the class's other methods; this flag
    // tells them apart.
    m->isEvent = true;
    paramList(*m);
    if (accept("as")) {
        m->isFunction = true;
        m->result = typeRef();
    }
    m->endLine = m->line;
    endOfStatement();
    return m;
}

// Property Name As Type, then Get … End Get and/or Set[(v As Type)] …
// End Set, then End Property. A Set without a parameter names it "value".
std::unique_ptr<Property> Parser::propertyDecl(bool shared) {
    auto pr = std::make_unique<Property>();
    pr->line = line();
    pr->shared = shared;
    take();
    pr->name = ident();
    expect("as");
    pr->type = typeRef();
    endOfStatement();
    while (!closes("property", pr->line)) {
        if (peek().kind != Tok::Ident || !(peek().is("get") || peek().is("set")))
            fail(Err::IllegalAccessor, peek().text);
        const bool isGet = peek().is("get");
        // Get and Set may come in either order, each at most once. Neither is demanded here, so
        // the pointer of an absent accessor stays null.
        if ((isGet && pr->get) || (!isGet && pr->set))
            fail(Err::DuplicateProperty, pr->name);
        auto m = std::make_unique<Method>();
        m->line = line();
        const QString kind = take().text;
        // An accessor has no header of its own, so its name, shared flag and, for Get, result type
        // come from the property.
        m->name = pr->name;
        m->shared = shared;
        m->isFunction = isGet;
        if (isGet) {
            m->result = pr->type;
            // "Get()" is accepted like "Get"; anything between the parentheses is refused.
            if (accept("(") && !accept(")"))
                fail(Err::TooManyParameters);
        } else {
            if (accept("(")) {
                // Exactly one parameter is read, because a comma after it fails at the
                // expect(")"). Its declared type is not compared with the property's type here.
                m->params.push_back(param(*m));
                expect(")");
            } else {
                Param v;
                v.name = QStringLiteral("value");
                v.line = m->line;
                v.type = pr->type;
                m->params.push_back(std::move(v));
            }
        }
        endOfStatement();
        // Get counts as a function and Set as a sub, so Exit Function is valid in the one and Exit
        // Sub in the other.
        nest_.push_back(isGet ? QStringLiteral("function") : QStringLiteral("sub"));
        m->body = block(m->line, Err::Syntax, {"end"});
        nest_.pop_back();
        m->endLine = line();
        // block() was told to stop at "end", so that word is next and is taken unchecked. The word
        // after it must name the accessor that was opened.
        take();  // end
        if (!peek().is(isGet ? "get" : "set"))
            fail(Err::AccessorEndMismatch, QStringLiteral("%1 / %2").arg(kind, peek().text));
        take();
        endOfStatement();
        (isGet ? pr->get : pr->set) = std::move(m);
    }
    return pr;
}

// Reads one member per line up to End Enum. Unlike closes(), this loop treats "End" as the closing
// word at once, so a different word after it is an error.
std::unique_ptr<Enum> Parser::enumDecl() {
    auto e = std::make_unique<Enum>();
    e->line = line();
    take();
    e->name = ident();
    if (accept("as"))
        e->type = typeRef();
    endOfStatement();
    for (;;) {
        skipEols();
        if (peek().kind == Tok::Eof)
            compileError(Err::Syntax, e->line, QStringLiteral("End Enum expected"));
        if (peek().is("end")) {
            take();
            if (!accept("enum"))
                fail(Err::Syntax, QStringLiteral("End Enum expected"));
            endOfStatement();
            return e;
        }
        // The value stays null for a member without "=", which tells it apart from one with a
        // written value.
        EnumMember m;
        m.line = line();
        m.name = ident();
        if (accept("="))
            m.value = expr();
        endOfStatement();
        e->members.push_back(std::move(m));
    }
}

} // namespace fw::script::parser
