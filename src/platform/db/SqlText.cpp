/*
 * Cuts a statement's text into tokens by one left-to-right scan in which every character lands in
 * exactly one token, so joining the tokens gives the input back. Parse folds that flat list into
 * nested groups and Render writes it out again. ToPositional and ParamNames work on the flat list
 * instead, which is why a colon inside a string or a comment is not taken for a bind variable.
 * Nothing is rejected: an unterminated string, comment or quoted name runs to the end of the text.
 */
#include "platform/db/SqlText.h"

namespace korvo::sql {

namespace {

bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

} // namespace

bool Token::isWord(const char* w) const {
    return kind == Word && text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

bool Token::isSymbol(const char* s) const { return kind == Symbol && text == QLatin1String(s); }

QString Token::paramName() const {
    if (kind != Param) return {};
    QString n = text.mid(1);
    if (n.startsWith(QLatin1Char('"'))) n = n.mid(1, n.size() - 2);
    return n;
}

std::vector<Token> Tokenize(const QString& s) {
    std::vector<Token> out;
    const int n = s.size();
    int i = 0;
    // Tokens are half-open slices [from, to) of the source; each branch below moves i forward
    // before it pushes, which is what ends the loop.
    auto push = [&](Token::Kind k, int from, int to) { out.push_back({k, s.mid(from, to - from)}); };
    while (i < n) {
        const QChar c = s[i];
        const int start = i;
        if (c.isSpace()) {
            while (i < n && s[i].isSpace()) ++i;
            push(Token::Space, start, i);
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n')) ++i;
            push(Token::Comment, start, i);
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const int end = s.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            push(Token::Comment, start, i);
        } else if (c == QLatin1Char('\'')) {
            ++i;
            while (i < n) {
                if (s[i] == QLatin1Char('\'')) {
                    // A doubled quote is an escaped one and stays inside the literal: 'it''s' is
                    // one String token, not two.
                    if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            push(Token::String, start, i);
        } else if (c == QLatin1Char('"')) {
            const int end = s.indexOf(QLatin1Char('"'), i + 1);
            i = end < 0 ? n : end + 1;
            push(Token::QuotedIdent, start, i);
        } else if (c == QLatin1Char(':') && i + 1 < n &&
                   (isWordChar(s[i + 1]) || s[i + 1] == QLatin1Char('"')) &&
                   !(i > 0 && s[i - 1] == QLatin1Char(':'))) {
            // A colon gets here only with a word character or a quote behind it and no colon
            // before it. ":=" therefore stays an operator, and in "::x" both colons become
            // symbols.
            ++i;
            if (s[i] == QLatin1Char('"')) {
                const int end = s.indexOf(QLatin1Char('"'), i + 1);
                i = end < 0 ? n : end + 1;
            } else {
                while (i < n && isWordChar(s[i])) ++i;
            }
            push(Token::Param, start, i);
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && (s[i].isDigit() || s[i] == QLatin1Char('.'))) ++i;
            // The exponent is taken only when a digit really follows: "2.5E-3" is one Number,
            // while "1e" gives the Number "1" and the Word "e".
            if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E')) && i + 1 < n &&
                (s[i + 1].isDigit() || ((s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-')) &&
                                        i + 2 < n && s[i + 2].isDigit()))) {
                i += 2;
                while (i < n && s[i].isDigit()) ++i;
            }
            push(Token::Number, start, i);
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(s[i])) ++i;
            push(Token::Word, start, i);
        } else {
            // Two-character operators are tried before single characters, so "<=" is not split
            // into "<" and "=".
            static const char* two[] = {":=", "||", "<=", ">=", "<>", "!=", "=>", "..", "**"};
            bool matched = false;
            if (i + 1 < n) {
                const QString pair = s.mid(i, 2);
                for (const char* t : two)
                    if (pair == QLatin1String(t)) { matched = true; break; }
            }
            i += matched ? 2 : 1;
            push(Token::Symbol, start, i);
        }
    }
    return out;
}

QString Join(const std::vector<Token>& tokens) {
    QString r;
    for (const Token& t : tokens) r += t.text;
    return r;
}

namespace {

// The index i is shared by all levels of the recursion, so a nested call leaves it behind what it
// consumed. closed reports whether the call ended at its own ")" or ran out of tokens.
Nodes parseFrom(const std::vector<Token>& tokens, size_t& i, bool nested, bool& closed) {
    Nodes nodes;
    closed = false;
    while (i < tokens.size()) {
        const Token& t = tokens[i];
        if (t.isSymbol("(")) {
            const size_t open = i;
            ++i;
            bool innerClosed = false;
            Nodes inner = parseFrom(tokens, i, true, innerClosed);
            if (innerClosed) {
                Node g;
                g.group = true;
                g.children = std::move(inner);
                nodes.push_back(std::move(g));
            } else {
                // No closing parenthesis: keep the text as it stands.
                Node sym;
                sym.token = tokens[open];
                nodes.push_back(std::move(sym));
                // The inner nodes become siblings of the bare "(". In "f(a, (b)" the first
                // parenthesis stays a symbol, yet "(b)" is still a group.
                for (Node& m : inner) nodes.push_back(std::move(m));
            }
            continue;
        }
        // At the top level a ")" has no partner, so it falls through and is kept as a leaf.
        if (t.isSymbol(")") && nested) {
            ++i;
            closed = true;
            return nodes;
        }
        Node leaf;
        leaf.token = t;
        nodes.push_back(std::move(leaf));
        ++i;
    }
    return nodes;
}

void renderInto(const Nodes& nodes, QString& out) {
    for (const Node& n : nodes) {
        if (n.group) {
            // A group does not store its parentheses, so they are written here.
            out += QLatin1Char('(');
            renderInto(n.children, out);
            out += QLatin1Char(')');
        } else {
            out += n.token.text;
        }
    }
}

} // namespace

Nodes Parse(const std::vector<Token>& tokens) {
    size_t i = 0;
    bool closed = false;
    Nodes nodes = parseFrom(tokens, i, false, closed);
    return nodes;
}

QString Render(const Nodes& nodes) {
    QString out;
    renderInto(nodes, out);
    return out;
}

// Passing -1 starts the search at the first node. A group counts as significant even when it is
// empty.
int NextSignificant(const Nodes& nodes, int i) {
    for (int k = i + 1; k < static_cast<int>(nodes.size()); ++k)
        if (nodes[k].isSignificant()) return k;
    return -1;
}

int PrevSignificant(const Nodes& nodes, int i) {
    for (int k = i - 1; k >= 0; --k)
        if (nodes[k].isSignificant()) return k;
    return -1;
}

// Names line up with the question marks put in: "a = :x OR b = :x" gives "a = ? OR b = ?" and the
// names x, x, so values can be bound by position.
Positional ToPositional(const QString& text) {
    Positional p;
    for (const Token& t : Tokenize(text)) {
        if (t.kind == Token::Param) {
            p.text += QLatin1Char('?');
            p.names << t.paramName();
        } else {
            p.text += t.text;
        }
    }
    return p;
}

QStringList ParamNames(const QString& text) {
    QStringList names;
    for (const Token& t : Tokenize(text)) {
        if (t.kind != Token::Param) continue;
        const QString n = t.paramName();
        bool seen = false;
        // Names are compared without regard to case and the first spelling wins: ":Id" followed by
        // ":ID" yields only "Id".
        for (const QString& m : names)
            if (m.compare(n, Qt::CaseInsensitive) == 0) { seen = true; break; }
        if (!seen) names << n;
    }
    return names;
}

} // namespace korvo::sql
