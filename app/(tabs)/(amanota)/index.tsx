import { View } from 'react-native';

// Placeholder until the scores overview exists.
export default function ScoresScreen() {
  return <View style={{ flex: 1 }} />;
}
