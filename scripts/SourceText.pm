# What the source checks share: a C++ file's code without its comments and literals, the line
# of a place in it, and the arguments of a call.
package SourceText;
use strict;
use warnings;
use Exporter 'import';
our @EXPORT_OK = qw(code_of line_at balanced arguments captures_of);

# The text without comments and without what string and character literals hold, newlines
# kept, so that positions still give the line.
sub code_of {
  my ($text) = @_;
  $text =~ s{
      (//[^\n]*)
    | (/\*.*?\*/)
    | ("(?:\\.|[^"\\\n])*")
    | ('(?:\\.|[^'\\\n])*')
  }{
    my $match = $&;
    if (defined $1 || defined $2) {
      (my $kept = $match) =~ s/[^\n]/ /g;
      $kept;
    } else {
      my $quote = substr($match, 0, 1);
      $quote . (' ' x (length($match) - 2)) . $quote;
    }
  }gsex;
  return $text;
}

sub line_at {
  my ($code, $position) = @_;
  return 1 + (substr($code, 0, $position) =~ tr/\n//);
}

# The text from an opening bracket at `$start` to its closing one, both included.
sub balanced {
  my ($code, $start, $open, $close) = @_;
  my $depth = 0;
  for (my $i = $start; $i < length($code); ++$i) {
    my $c = substr($code, $i, 1);
    ++$depth if $c eq $open;
    if ($c eq $close) {
      --$depth;
      return substr($code, $start, $i - $start + 1) if $depth == 0;
    }
  }
  return undef;
}

# The top-level arguments of a call whose "(" is at `$start`.
sub arguments {
  my ($code, $start) = @_;
  my $call = balanced($code, $start, '(', ')');
  return () unless defined $call;
  my $inner = substr($call, 1, -1);
  my (@args, $current);
  my $depth = 0;
  $current = '';
  for my $c (split //, $inner) {
    $depth++ if $c =~ /[\(\[\{]/;
    $depth-- if $c =~ /[\)\]\}]/;
    if ($c eq ',' && $depth == 0) {
      push @args, $current;
      $current = '';
      next;
    }
    $current .= $c;
  }
  push @args, $current;
  return @args;
}

sub captures_of {
  my ($list) = @_;
  my @items;
  my ($depth, $current) = (0, '');
  for my $c (split //, $list) {
    $depth++ if $c =~ /[\(\[\{<]/;
    $depth-- if $c =~ /[\)\]\}>]/;
    if ($c eq ',' && $depth == 0) {
      push @items, $current;
      $current = '';
      next;
    }
    $current .= $c;
  }
  push @items, $current;
  s/^\s+|\s+$//g for @items;
  return grep { length } @items;
}

1;
