#pragma once
// Lexical view of an SQL or PL/SQL text: tokens that keep their original spelling, so
// that a text rebuilt from them is the same text, and a tree of parenthesised groups
// for the rewrites that need the shape of a statement.
#include <QString>
#include <QStringList>
#include <vector>

namespace korvo::sql {

struct Token {
    enum Kind { Space, Comment, Word, QuotedIdent, String, Number, Param, Symbol };
    Kind kind = Symbol;
    QString text;

    bool isSignificant() const { return kind != Space && kind != Comment; }
    bool isWord(const char* w) const;   // a Word equal to w, without regard to case
    bool isSymbol(const char* s) const;
    // Name of a bind variable: ":Chave" -> "Chave", ":1" -> "1", ':"Código Entidade"' -> "Código Entidade".
    QString paramName() const;
};

std::vector<Token> Tokenize(const QString& text);
QString Join(const std::vector<Token>& tokens);

// A token, or a parenthesised group of nodes.
struct Node {
    bool group = false;
    Token token;                 // when !group
    std::vector<Node> children;  // when group: what stands between the parentheses

    bool isSignificant() const { return group || token.isSignificant(); }
    bool isWord(const char* w) const { return !group && token.isWord(w); }
    bool isSymbol(const char* s) const { return !group && token.isSymbol(s); }
};
using Nodes = std::vector<Node>;

// Builds the group tree; unbalanced parentheses are kept as plain symbols.
Nodes Parse(const std::vector<Token>& tokens);
QString Render(const Nodes& nodes);

// Index of the next/previous significant node from i (exclusive); -1 when none.
int NextSignificant(const Nodes& nodes, int i);
int PrevSignificant(const Nodes& nodes, int i);

// The statement with its bind variables replaced by "?", and the names in order of
// appearance (a name that repeats appears once per occurrence).
struct Positional {
    QString text;
    QStringList names;
};
Positional ToPositional(const QString& text);

// Names of the bind variables, each once, in order of first appearance.
QStringList ParamNames(const QString& text);

} // namespace korvo::sql
